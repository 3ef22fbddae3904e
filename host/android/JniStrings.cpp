#include "host/android/JniStrings.h"

#include "host/android/JniLocalRef.h"

namespace android {

std::string JniStrings::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const JniLocalRef stringClass(env, env->GetObjectClass(text));
    const jmethodID getBytes = stringClass ? env->GetMethodID(static_cast<jclass>(stringClass.get()),
                                                              "getBytes", "(Ljava/lang/String;)[B")
                                           : nullptr;
    if (getBytes == nullptr) {
        env->ExceptionClear();
        return {};
    }
    const JniLocalRef charset(env, env->NewStringUTF("utf-8"));
    if (!charset) {
        env->ExceptionClear();
        return {};
    }
    jvalue argument;
    argument.l = charset.get();
    const JniLocalRef bytes(env, env->CallObjectMethodA(text, getBytes, &argument));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    if (!bytes) {
        return {};
    }
    const auto array = static_cast<jbyteArray>(bytes.get());
    const jsize length = env->GetArrayLength(array);
    std::string utf8(static_cast<size_t>(length), '\0');
    if (length > 0) {
        env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(utf8.data()));
    }
    return utf8;
}

} // namespace android
