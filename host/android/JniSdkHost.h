#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

#include "Framework/SdkHost.h"

namespace android {

// The host services of the Android activity: each call looks its static Java
// method up by name and signature on the host class and calls it. A method
// that cannot be found is skipped and the call gives its default; every
// local reference is released before the call returns.
class JniSdkHost : public SdkHost {
public:
    // Keeps its own global reference to the class. With a null class every
    // call gives its default.
    JniSdkHost(JavaVM* vm, JNIEnv* env, jclass hostClass);
    ~JniSdkHost() override;
    JniSdkHost(const JniSdkHost&) = delete;
    JniSdkHost& operator=(const JniSdkHost&) = delete;

    void share() override;
    bool checkCanSaveImg() override;
    std::string getCaptureImgPath() override;
    void flushCameraEnviroment(const std::string& path) override;
    void sendEmail(const std::string& path) override;
    void showParentsMail() override;
    void exitGame() override;

    void showBannerAD() override;
    void hideBannerAD() override;
    void showInterstitialAd() override;
    bool hasNaiveAd() override;
    void showNativeAd(int x, int y, int width, int height) override;
    void hideNativeAd() override;

    bool hasVideoAd() override;
    void playVideo(const std::string& placement) override;

private:
    // The calling thread's environment (attached if it was not), or null.
    JNIEnv* environment() const;
    // Null when missing; a failed lookup's exception is cleared.
    jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) const;
    // True when the call threw (the exception is cleared).
    static bool threw(JNIEnv* env, const char* name);

    void callVoid(const char* name, const char* signature, std::initializer_list<jvalue> arguments = {});
    void callVoidWithText(const char* name, const std::string& text);
    bool callBool(const char* name, bool fallback);

    JavaVM* _vm;
    jclass _class = nullptr;
};

} // namespace android
