// Feeds arbitrary bytes to the PNG decoder: it must never crash, leak, or
// allocate for a picture larger than a texture can be.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::decodePng(std::vector<uint8_t>(data, data + size), "fuzz.png");
    return 0;
}
