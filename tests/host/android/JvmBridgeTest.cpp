/*
 * Drives the game's SDK calls through a real JVM in both directions: C++ calls that must arrive in
 * static Java methods, and Java calls that must come back as game notifications. The fixture keeps
 * one JVM, its environment and two global class references for the whole suite, and installs a new
 * host before each test. A test sets the answers Java will give, calls WexSDK, then compares the
 * text log fetched by takeCalls. Video results arrive on a Java thread and reach the observer only
 * when the director runs a frame.
 */
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/GameDefines.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/WexSDK.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "host/android/AndroidBridge.h"
#include "host/android/JniLocalRef.h"
#include "host/android/JniSdkHost.h"
#include "host/android/JniStrings.h"
#include "jvm/EveryVoidCall.h"
#include "jvm/TestJvm.h"

using android::JniLocalRef;
using android::JniStrings;

namespace {

// Carries no state: it is the key under which the observer is registered and later removed.
struct Listener : engine::Ref {};

class JvmBridge : public testing::Test {
protected:
    static void SetUpTestSuite() {
        env = testJvm(QM_JVM_CLASS_PATH, &vm);
        ASSERT_NE(env, nullptr) << "no JVM";
        jclass local = env->FindClass("org/quillmere/host/GameActivity");
        if (local == nullptr) {
            // Prints and clears the pending Java exception, so the reason for the failed lookup is
            // seen before the assertion ends the setup.
            env->ExceptionDescribe();
        }
        ASSERT_NE(local, nullptr);
        // FindClass gives a local reference, valid only in the thread and frame that got it; the
        // global one stays usable in each later test.
        gameActivity = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        local = env->FindClass("org/quillmere/host/BareActivity");
        ASSERT_NE(local, nullptr);
        bareActivity = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        // The first static call runs the class's initializer, which loads the
        // game library: its JNI_OnLoad installs the bridge.
        takeCalls();
    }

    void SetUp() override {
        // Each step below uses the environment, so without a JVM the test ends here and not in a
        // null dereference.
        ASSERT_NE(env, nullptr);
        engine::Director::getInstance()->reset();
        useHost(gameActivity);
        // The result is dropped on purpose: it takes away calls logged by an earlier test, which
        // would otherwise show up in this test's expected text.
        takeCalls();
        setAnswers(true, "", false, true);
    }
    void TearDown() override {
        // The observer's lambda captures the fixture, so it must be unregistered before the
        // fixture is destroyed.
        engine::NotificationCenter::getInstance()->removeAllObservers(&listener);
        engine::Director::getInstance()->reset();
    }

    static void useHost(jclass hostClass) {
        WexSDK::getInstance()->setHost(std::make_unique<android::JniSdkHost>(vm, env, hostClass));
    }

    static jmethodID staticMethod(const char* name, const char* signature) {
        const jmethodID method = env->GetStaticMethodID(gameActivity, name, signature);
        EXPECT_NE(method, nullptr) << name;
        return method;
    }

    static std::string takeCalls() {
        const jmethodID method = staticMethod("takeCalls", "()Ljava/lang/String;");
        // The wrapper holds the Java string until its text has been copied into the returned
        // std::string, then releases the reference.
        const JniLocalRef calls(env, env->CallStaticObjectMethod(gameActivity, method));
        EXPECT_FALSE(env->ExceptionCheck());
        return JniStrings::toUtf8(env, static_cast<jstring>(calls.get()));
    }

    static void setAnswers(bool canSave, const char* path, bool nativeAd, bool video) {
        const jmethodID method = staticMethod("setAnswers", "(ZLjava/lang/String;ZZ)V");
        // A null path becomes a null Java string and "" an empty one, two cases that the capture
        // path test tells apart.
        const JniLocalRef javaPath(env, path != nullptr ? JniStrings::fromUtf8(env, path) : nullptr);
        env->CallStaticVoidMethod(gameActivity, method, static_cast<jboolean>(canSave), javaPath.get(),
                                  static_cast<jboolean>(nativeAd), static_cast<jboolean>(video));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // Callers run the next frame at once, so they depend on the Java thread having made its report
    // by the time this returns.
    static void finishVideoOnJavaThread(int result, const char* placement) {
        const jmethodID method = staticMethod("watchVideoCompleteOnThread", "(ILjava/lang/String;)V");
        const JniLocalRef javaPlacement(env, placement != nullptr ? JniStrings::fromUtf8(env, placement)
                                                                  : nullptr);
        env->CallStaticVoidMethod(gameActivity, method, static_cast<jint>(result), javaPlacement.get());
        ASSERT_FALSE(env->ExceptionCheck());
    }

    void listenForVideos() {
        engine::NotificationCenter::getInstance()->addObserver(
            &listener,
            [this](engine::Ref* object) {
                auto* placement = dynamic_cast<engine::BoxedString*>(object);
                // A null object or one of another type fails the cast and is recorded as "<no
                // string>", so a wrong payload shows in the comparison.
                posted.push_back(placement != nullptr ? placement->value() : "<no string>");
                // Once false the flag stays false, so a single delivery on another thread fails
                // the test even if later ones are right.
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
            },
            ENotify_Finish_WatchVideo);
    }

    static inline JavaVM* vm = nullptr;
    // Belongs to the thread that started the JVM; JNI does not allow another thread to use it.
    static inline JNIEnv* env = nullptr;
    static inline jclass gameActivity = nullptr;
    static inline jclass bareActivity = nullptr;

    Listener listener;
    std::vector<std::string> posted;
    bool onMainThread = true;
    // The fixture is constructed on the thread that runs the test, which is also the one that
    // calls mainLoop.
    const std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace

TEST_F(JvmBridge, EveryOperationReachesItsHostMethod) {
    // These answers are the reverse of the defaults for missing methods (true, "", false, true),
    // so a call that silently fell back to its default would fail here.
    setAnswers(false, "/sdcard/Pictures/shop.jpg", true, false);
    WexSDK* sdk = WexSDK::getInstance();
    sdk->share("not passed on");
    EXPECT_FALSE(sdk->checkCanSaveImg());
    EXPECT_EQ(sdk->getCaptureImgPath(), "/sdcard/Pictures/shop.jpg");
    sdk->flushCapturePicture("/sdcard/Pictures/shop.jpg");
    sdk->shareToEmail("/sdcard/Pictures/mail.jpg");
    sdk->showParentsMail();
    sdk->showBannerAD();
    sdk->hideBannerAD();
    sdk->showPopAD();
    EXPECT_TRUE(sdk->HaveNativeAd());
    // The negative coordinate shows that the sign survives the crossing.
    sdk->ShowNativeAdWithRect(12, -4, 300, 250);
    sdk->HideNativeAd();
    EXPECT_FALSE(sdk->canPlayVideo());
    sdk->playVideo("Video_Reward");
    sdk->ExitGame();
    EXPECT_FALSE(sdk->isIOS());

    // The log holds the Java names, which can differ from the SDK's: shareToEmail arrives as
    // sendEmail and showPopAD as showInterstitialAd. Order counts too, and isIOS leaves no entry.
    EXPECT_EQ(takeCalls(), "share\n"
                           "checkCanSaveImg\n"
                           "getCaptureImgPath\n"
                           "flushCameraEnviroment /sdcard/Pictures/shop.jpg\n"
                           "sendEmail /sdcard/Pictures/mail.jpg\n"
                           "showParentsMail\n"
                           "showBannerAD\n"
                           "hideBannerAD\n"
                           "showInterstitialAd\n"
                           "hasNaiveAd\n"
                           "showNativeAd 12 -4 300 250\n"
                           "hideNativeAd\n"
                           "hasVideoAd\n"
                           "playVideo Video_Reward\n"
                           "ExitGame");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JvmBridge, TextsCrossAsUtf8) {
    // Two-, three- and four-byte characters: the last is what the JNI's own
    // string functions would garble on the way to Java.
    const char* path = "/sdcard/Fotos/a\xC3\xB1o_\xE2\x9C\x93_\xF0\x9F\x98\x80.jpg";
    setAnswers(true, path, false, true);
    // Modified UTF-8, which JNI's own functions use, spends six bytes on the last character where
    // UTF-8 spends four, so comparing bytes exposes a wrong conversion.
    EXPECT_EQ(WexSDK::getInstance()->getCaptureImgPath(), path);
    WexSDK::getInstance()->flushCapturePicture(path);
    EXPECT_EQ(takeCalls(), std::string("getCaptureImgPath\nflushCameraEnviroment ") + path);
}

TEST_F(JvmBridge, EmptyOrNullCapturePathReadsEmpty) {
    setAnswers(true, "", false, true);
    EXPECT_EQ(WexSDK::getInstance()->getCaptureImgPath(), "");
    setAnswers(true, nullptr, false, true);
    EXPECT_EQ(WexSDK::getInstance()->getCaptureImgPath(), "");
}

TEST_F(JvmBridge, MissingMethodsGiveTheDefaults) {
    useHost(bareActivity);
    WexSDK* sdk = WexSDK::getInstance();
    EXPECT_TRUE(sdk->canPlayVideo());
    EXPECT_TRUE(sdk->checkCanSaveImg());
    EXPECT_FALSE(sdk->HaveNativeAd());
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
    callEveryVoidOperation(*sdk);
    // A failed method lookup leaves NoSuchMethodError pending in the environment; the host has to
    // clear it, or the next JNI call would be illegal.
    EXPECT_FALSE(env->ExceptionCheck());
    // The log is still read from the full activity class, so an empty one shows that no call went
    // there instead.
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JvmBridge, VideoFinishedOnAJavaThreadIsPostedOnceOnTheMainThread) {
    listenForVideos();
    WexSDK::getInstance()->playVideo("Video_Reward");
    EXPECT_EQ(takeCalls(), "playVideo Video_Reward");
    finishVideoOnJavaThread(0, "Video_Reward");
    // The report has been made, but it must wait for a frame, as observers may run only on the
    // main thread.
    EXPECT_TRUE(posted.empty());
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(posted, std::vector<std::string>{"Video_Reward"});
    EXPECT_TRUE(onMainThread);
    // A second frame shows that the delivered result was taken off the queue.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(JvmBridge, NullOrUnaskedPlacementsAreDroppedSafely) {
    listenForVideos();
    // No video has been asked for yet, so neither the null nor the named placement may be posted.
    finishVideoOnJavaThread(0, nullptr);
    finishVideoOnJavaThread(0, "Video_Reward");
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(posted.empty());

    // A null placement reads as the empty name.
    WexSDK::getInstance()->playVideo("");
    finishVideoOnJavaThread(0, nullptr);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    // One empty entry, not an empty list: the result was delivered, and its name is "".
    EXPECT_EQ(posted, std::vector<std::string>{""});
}

TEST_F(JvmBridge, DesignSizeIsReadFromAnotherThread) {
    ScreenMetrics::fromWindow({1920, 1080}, {1920, 1080}).apply();
    const jmethodID method = staticMethod("getContentDesignSizeOnThread", "()[F");
    const JniLocalRef array(env, env->CallStaticObjectMethod(gameActivity, method));
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_TRUE(array);
    const auto floats = static_cast<jfloatArray>(array.get());
    // Checked before the copy, because a region beyond the array's end raises a Java exception.
    ASSERT_EQ(env->GetArrayLength(floats), 2);
    jfloat size[2] = {0, 0};
    env->GetFloatArrayRegion(floats, 0, 2, size);
    EXPECT_FLOAT_EQ(size[0], GAME_DEFAULT_W);
    EXPECT_FLOAT_EQ(size[1], 640);
    // SetUp applies no metrics, so the test itself leaves a plain 960 by 640 window for whatever
    // runs next.
    ScreenMetrics::fromWindow({960, 640}, {960, 640}).apply();
}
