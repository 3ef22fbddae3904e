// Feeds arbitrary bytes to the brace text readers (points, sizes, id lists):
// nothing may crash or read past the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Framework/WexCString.h"
#include "Framework/WexUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wex::WexUtils::toPoint(text);
    wex::WexUtils::toCCSize(text);
    wex::WexCString::string2Int(text);
    // The separator is the first byte, as the lists of the game use ",".
    const std::string separator = text.empty() ? std::string(",") : text.substr(0, 1);
    for (const std::string& element : wex::WexUtils::SplitString(text, separator)) {
        wex::WexCString::string2Int(element);
    }
    wex::WexUtils::SplitStringToInt(text, ",");
    wex::WexUtils::pointToString(wex::WexUtils::toPoint(text));
    return 0;
}
