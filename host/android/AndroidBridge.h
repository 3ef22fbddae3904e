#pragma once

#include <jni.h>

namespace android {

// The Java class of the host activity; the exported natives are named after it.
inline constexpr const char* kHostClassName = "org/quillmere/host/GameActivity";

// What the game library does when the host loads it: installs the JNI host
// services and runs the start hook.
class AndroidBridge {
public:
    // Returns `version` (the JNI version the library asks for), or JNI_ERR.
    static jint onLoad(JavaVM* vm, jint version);
};

} // namespace android
