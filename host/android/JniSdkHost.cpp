/*
 * Carries the game's requests to the host over JNI, as calls to static methods of one Java class.
 * Most public methods pass just a method name, a signature and arguments to a call helper, which
 * fetches the thread's environment, looks the method up, calls it and clears whatever it threw.
 * getCaptureImgPath takes the same steps itself, since it returns text. The VM and a global
 * reference to the class are all that is kept between calls; the environment is fetched anew
 * because a JNIEnv belongs to one thread.
 */
#include "host/android/JniSdkHost.h"

#include <vector>

#include "engine/base/Log.h"
#include "host/android/JniLocalRef.h"
#include "host/android/JniStrings.h"

namespace android {
namespace {
// A jvalue is a union, and the call reads the member its signature names, so this one fits "I"
// parameters and no others.
jvalue intValue(int number) {
    jvalue value;
    value.i = number;
    return value;
}
} // namespace

// The class passed in is a local reference that ends with the caller's native frame. The global
// one outlives it and can be used from other threads.
JniSdkHost::JniSdkHost(JavaVM* vm, JNIEnv* env, jclass hostClass) : _vm(vm) {
    if (hostClass != nullptr) {
        _class = static_cast<jclass>(env->NewGlobalRef(hostClass));
    }
}

JniSdkHost::~JniSdkHost() {
    JNIEnv* env = environment();
    if (env != nullptr && _class != nullptr) {
        env->DeleteGlobalRef(_class);
    }
}

JNIEnv* JniSdkHost::environment() const {
    JNIEnv* env = nullptr;
    const jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A thread the VM does not know yet has no environment, so it is attached first.
    if (status == JNI_EDETACHED &&
        _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return nullptr;
    }
    // The status is still the one from GetEnv: JNI_EDETACHED here means that the attach above
    // succeeded. Other codes, such as an unsupported version, give null.
    return status == JNI_OK || status == JNI_EDETACHED ? env : nullptr;
}

jmethodID JniSdkHost::findMethod(JNIEnv* env, const char* name, const char* signature) const {
    // Callers hand over the environment unchecked; a non-null method thus also proves that the
    // environment and the class are there.
    if (env == nullptr || _class == nullptr) {
        return nullptr;
    }
    const jmethodID method = env->GetStaticMethodID(_class, name, signature);
    if (method == nullptr) {
        // The failed lookup leaves a Java error pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
    }
    return method;
}

// Has to run straight after a Java call, before other JNI work, for the same reason.
bool JniSdkHost::threw(JNIEnv* env, const char* name) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    engine::logWarning("host method %s threw an exception", name);
    return true;
}

void JniSdkHost::callVoid(const char* name, const char* signature, std::initializer_list<jvalue> arguments) {
    JNIEnv* env = environment();
    const jmethodID method = findMethod(env, name, signature);
    if (method == nullptr) {
        return;
    }
    const std::vector<jvalue> values(arguments);
    env->CallStaticVoidMethodA(_class, method, values.data());
    threw(env, name);
}

void JniSdkHost::callVoidWithText(const char* name, const std::string& text) {
    JNIEnv* env = environment();
    const jmethodID method = findMethod(env, name, "(Ljava/lang/String;)V");
    if (method == nullptr) {
        return;
    }
    const JniLocalRef javaText(env, JniStrings::fromUtf8(env, text));
    // The conversion has cleared its own exception, so the call can simply be dropped.
    if (!javaText) {
        return;
    }
    jvalue argument;
    argument.l = javaText.get();
    env->CallStaticVoidMethodA(_class, method, &argument);
    threw(env, name);
}

bool JniSdkHost::callBool(const char* name, bool fallback) {
    JNIEnv* env = environment();
    const jmethodID method = findMethod(env, name, "()Z");
    if (method == nullptr) {
        return fallback;
    }
    const jboolean answer = env->CallStaticBooleanMethodA(_class, method, nullptr);
    // The value returned by a call that threw means nothing, so the fallback replaces it.
    return threw(env, name) ? fallback : answer == JNI_TRUE;
}

void JniSdkHost::share() {
    callVoid("share", "()V");
}

bool JniSdkHost::checkCanSaveImg() {
    return callBool("checkCanSaveImg", true);
}

std::string JniSdkHost::getCaptureImgPath() {
    JNIEnv* env = environment();
    const jmethodID method = findMethod(env, "getCaptureImgPath", "()Ljava/lang/String;");
    if (method == nullptr) {
        return {};
    }
    // Wrapped before the exception check, so both ways out release the reference.
    const JniLocalRef path(env, env->CallStaticObjectMethodA(_class, method, nullptr));
    if (threw(env, "getCaptureImgPath")) {
        return {};
    }
    return JniStrings::toUtf8(env, static_cast<jstring>(path.get()));
}

void JniSdkHost::flushCameraEnviroment(const std::string& path) {
    callVoidWithText("flushCameraEnviroment", path);
}

void JniSdkHost::sendEmail(const std::string& path) {
    callVoidWithText("sendEmail", path);
}

void JniSdkHost::showParentsMail() {
    callVoid("showParentsMail", "()V");
}

void JniSdkHost::exitGame() {
    // Java method names are case-sensitive: this one starts with a capital, unlike the C++ name.
    callVoid("ExitGame", "()V");
}

void JniSdkHost::showBannerAD() {
    callVoid("showBannerAD", "()V");
}

void JniSdkHost::hideBannerAD() {
    callVoid("hideBannerAD", "()V");
}

void JniSdkHost::showInterstitialAd() {
    callVoid("showInterstitialAd", "()V");
}

bool JniSdkHost::hasNaiveAd() {
    return callBool("hasNaiveAd", false);
}

void JniSdkHost::showNativeAd(int x, int y, int width, int height) {
    // One "I" for each value, in the order x, y, width, height.
    callVoid("showNativeAd", "(IIII)V", {intValue(x), intValue(y), intValue(width), intValue(height)});
}

void JniSdkHost::hideNativeAd() {
    callVoid("hideNativeAd", "()V");
}

bool JniSdkHost::hasVideoAd() {
    return callBool("hasVideoAd", true);
}

void JniSdkHost::playVideo(const std::string& placement) {
    callVoidWithText("playVideo", placement);
}

} // namespace android
