#pragma once

#include <jni.h>

namespace android {

// Deletes a local reference when it goes out of scope, so bridge calls made
// in a long run of frames without a return to Java do not fill the table.
class JniLocalRef {
public:
    JniLocalRef(JNIEnv* env, jobject object) : _env(env), _object(object) {}
    ~JniLocalRef() {
        if (_object != nullptr) {
            _env->DeleteLocalRef(_object);
        }
    }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;

    jobject get() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    JNIEnv* _env;
    jobject _object;
};

} // namespace android
