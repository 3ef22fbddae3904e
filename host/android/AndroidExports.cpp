// The native entry points of the game library, as the host activity sees them.

#include <jni.h>

#include "Framework/ScreenMetrics.h"
#include "Framework/WexSDK.h"
#include "host/android/AndroidBridge.h"
#include "host/android/JniStrings.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return android::AndroidBridge::onLoad(vm, JNI_VERSION_1_6);
}

// The same library linked into a program (the bridge test) rather than
// loaded from a file: System.loadLibrary("quillmere") finds this one. Such
// a library must ask for JNI 1.8.
JNIEXPORT jint JNICALL JNI_OnLoad_quillmere(JavaVM* vm, void*) {
    return android::AndroidBridge::onLoad(vm, JNI_VERSION_1_8);
}

// May come on any thread: only the copy is made here.
JNIEXPORT void JNICALL Java_org_quillmere_host_GameActivity_watchVideoComplete(JNIEnv* env, jclass,
                                                                               jint result,
                                                                               jstring placement) {
    WexSDK::reportVideoResult(result, android::JniStrings::toUtf8(env, placement));
}

JNIEXPORT jfloatArray JNICALL Java_org_quillmere_host_GameActivity_getContentDesignSize(JNIEnv* env, jclass) {
    const engine::Size size = ScreenMetrics::publishedDesignSize();
    const jfloatArray array = env->NewFloatArray(2);
    if (array == nullptr) {
        return nullptr;
    }
    const jfloat values[2] = {size.width, size.height};
    env->SetFloatArrayRegion(array, 0, 2, values);
    return array;
}

} // extern "C"
