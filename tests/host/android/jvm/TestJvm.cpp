#include "TestJvm.h"

#include <iterator>

JNIEnv* testJvm(const std::string& classPath, JavaVM** vmOut) {
    static JavaVM* vm = nullptr;
    static JNIEnv* env = nullptr;
    if (vm == nullptr) {
        const std::string classPathFlag = "-Djava.class.path=" + classPath;
        // Checked JNI reports misuse by the bridge; the rest keeps the JVM
        // small and out of the program's signal handling.
        std::string flags[] = {classPathFlag, "-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC", "-Xrs"};
        JavaVMOption options[std::size(flags)];
        for (size_t i = 0; i < std::size(flags); ++i) {
            options[i].optionString = flags[i].data();
            options[i].extraInfo = nullptr;
        }
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(flags));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            vm = nullptr;
            env = nullptr;
        }
    }
    *vmOut = vm;
    return env;
}
