// The JVM keeps its own allocations until the process ends; they are not
// ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet."
           "so\n";
}
