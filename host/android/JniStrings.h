#pragma once

#include <jni.h>

#include <string>

namespace android {

// Java strings to UTF-8 text, through String.getBytes("utf-8").
class JniStrings {
public:
    // Empty for a null string, and when the conversion fails (any pending
    // exception is cleared). Every local reference made is released.
    static std::string toUtf8(JNIEnv* env, jstring text);
};

} // namespace android
