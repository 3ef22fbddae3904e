// Feeds arbitrary bytes to the JPEG decoder (through an in-memory file, the
// decoder reads files): it must never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/io/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int file = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return memfd_create("fuzz.jpg", 0);
    }();
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }
    engine::loadJpegFile("/proc/self/fd/" + std::to_string(file));
    return 0;
}
