#include "host/android/AndroidBridge.h"

#include <memory>

#include "Framework/AppStartHook.h"
#include "Framework/WexSDK.h"
#include "engine/base/Log.h"
#include "host/android/JniLocalRef.h"
#include "host/android/JniSdkHost.h"

namespace android {

jint AndroidBridge::onLoad(JavaVM* vm, jint version) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // Looked up here, where the class loader of the host is the one that
    // loads the library; threads attached later only see the system classes.
    const JniLocalRef hostClass(env, env->FindClass(kHostClassName));
    if (!hostClass) {
        env->ExceptionClear();
        engine::logWarning("host class %s not found; the host services stay off", kHostClassName);
    }
    // Installed with or without the class: without it every call gives its
    // default, where the desktop host would grant videos and end the loop.
    WexSDK::getInstance()->setHost(
        std::make_unique<JniSdkHost>(vm, env, static_cast<jclass>(hostClass.get())));
    AppStartHook::run();
    return version;
}

} // namespace android
