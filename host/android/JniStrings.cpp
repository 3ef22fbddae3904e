/*
 * Converts text in both directions by calling Java's own String methods with a named charset,
 * moving the bytes through a Java byte array. Each step depends on the reference made before it,
 * and JniLocalRef holds the temporary ones so that early returns release them too. Failures end in
 * an empty string or null with no exception left pending, so callers can go on making JNI calls.
 */
#include "host/android/JniStrings.h"

#include "host/android/JniLocalRef.h"

namespace android {
namespace {
constexpr const char* kCharset = "utf-8";
} // namespace

std::string JniStrings::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const JniLocalRef stringClass(env, env->GetObjectClass(text));
    const jmethodID getBytes = stringClass ? env->GetMethodID(static_cast<jclass>(stringClass.get()),
                                                              "getBytes", "(Ljava/lang/String;)[B")
                                           : nullptr;
    // Covers a failed lookup of the class as well as of the method.
    if (getBytes == nullptr) {
        env->ExceptionClear();
        return {};
    }
    const JniLocalRef charset(env, env->NewStringUTF(kCharset));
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
    // Sized in bytes, not characters: "é" is one Java character but gives a length of 2.
    std::string utf8(static_cast<size_t>(length), '\0');
    if (length > 0) {
        env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(utf8.data()));
    }
    return utf8;
}

jstring JniStrings::fromUtf8(JNIEnv* env, const std::string& text) {
    // The charset name is plain ASCII, which both encodings write alike; its
    // class is the String class the constructor is looked up on.
    const JniLocalRef charset(env, env->NewStringUTF(kCharset));
    // From here a null is passed down the chain: no charset gives no class, no constructor and no
    // byte array, so the one test of the array catches a failure in each of these steps.
    const JniLocalRef stringClass(env, charset ? env->GetObjectClass(charset.get()) : nullptr);
    const jmethodID constructor = stringClass ? env->GetMethodID(static_cast<jclass>(stringClass.get()),
                                                                 "<init>", "([BLjava/lang/String;)V")
                                              : nullptr;
    // An empty text gives a zero-length array and so an empty Java string, not null.
    const auto length = static_cast<jsize>(text.size());
    const JniLocalRef bytes(env, constructor != nullptr ? env->NewByteArray(length) : nullptr);
    if (!bytes) {
        env->ExceptionClear();
        return nullptr;
    }
    const auto array = static_cast<jbyteArray>(bytes.get());
    env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jvalue arguments[2];
    arguments[0].l = array;
    arguments[1].l = charset.get();
    const jobject string = env->NewObjectA(static_cast<jclass>(stringClass.get()), constructor, arguments);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (string != nullptr) {
            env->DeleteLocalRef(string);
        }
        return nullptr;
    }
    // Left out of a JniLocalRef on purpose: the reference has to outlive this function.
    return static_cast<jstring>(string);
}

} // namespace android
