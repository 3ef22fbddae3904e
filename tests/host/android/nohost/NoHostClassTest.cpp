#include <jni.h>

#include <gtest/gtest.h>

#include "Framework/AppStartHook.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "engine/base/Ref.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "jvm/EveryVoidCall.h"
#include "jvm/TestJvm.h"

namespace {

struct Listener : engine::Ref {};

// The library loaded by the JVM from a class path without the host activity
// class: JNI_OnLoad finds no host, which must not leave the desktop host
// (granted videos, photo folders, the main loop ended) in charge.
class NoHostClass : public testing::Test {
protected:
    static void SetUpTestSuite() {
        JavaVM* vm = nullptr;
        env = testJvm(QM_JVM_CLASS_PATH, &vm);
        ASSERT_NE(env, nullptr) << "no JVM";
        const jclass loader = env->FindClass("org/quillmere/nohost/LibraryLoader");
        ASSERT_NE(loader, nullptr);
        const jmethodID load = env->GetStaticMethodID(loader, "load", "()V");
        ASSERT_NE(load, nullptr);
        env->CallStaticVoidMethod(loader, load);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(loader);
    }

    void SetUp() override {
        ASSERT_NE(env, nullptr);
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&listener);
        engine::Director::getInstance()->reset();
    }

    static inline JNIEnv* env = nullptr;
    Listener listener;
};

} // namespace

TEST_F(NoHostClass, TheStartHookStillRuns) {
    EXPECT_NE(AppStartHook::application(), nullptr);
}

// The desktop host would give a photo path, grant the video at the next
// frame and end the main loop.
TEST_F(NoHostClass, EveryCallGivesItsDefault) {
    int videosGranted = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &listener, [&videosGranted](engine::Ref*) { ++videosGranted; }, ENotify_Finish_WatchVideo);
    WexSDK* sdk = WexSDK::getInstance();
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
    EXPECT_TRUE(sdk->checkCanSaveImg());
    EXPECT_FALSE(sdk->HaveNativeAd());
    EXPECT_TRUE(sdk->canPlayVideo());
    callEveryVoidOperation(*sdk);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(videosGranted, 0);
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    EXPECT_FALSE(env->ExceptionCheck());
}
