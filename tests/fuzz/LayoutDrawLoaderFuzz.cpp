// Loads arbitrary bytes as a layout and draws it for a few frames: neither
// the loader nor the drawing of any widget it makes may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFrames.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::ui::Widget* root = engine::ui::LayoutLoader::loadFromText(text, "fuzz")) {
        playFrames(root);
    }
    return 0;
}
