// Feeds arbitrary bytes to the layout loader: it must never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::LayoutLoader::loadFromText(text, "fuzz");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
