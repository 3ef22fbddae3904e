#pragma once

#include <jni.h>

#include <string>

namespace android {

// Java strings to and from UTF-8 text, through String.getBytes("utf-8") and
// new String(bytes, "utf-8"). The JNI's own string functions speak a
// modified UTF-8 that garbles characters beyond the first 65536 (a path
// with an emoji would come back another path).
class JniStrings {
public:
    // Empty for a null string, and when the conversion fails (any pending
    // exception is cleared). Every local reference made is released.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local reference the caller releases; null when the string cannot
    // be made (the exception is cleared). No other local reference is left.
    static jstring fromUtf8(JNIEnv* env, const std::string& text);
};

} // namespace android
