#pragma once

#include <jni.h>

#include <string>

// The JVM of a test program, started on first use with the given class path
// (a process can start only one, so later calls return the same one and
// ignore the path). Null when it cannot start.
JNIEnv* testJvm(const std::string& classPath, JavaVM** vmOut);
