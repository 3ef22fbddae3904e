#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace wex {

// Points, sizes and lists as short brace texts: "{12.500000,-3.000000}",
// "{4,7,9}". Numbers are always written and read with '.' as the decimal
// mark, whatever the process locale.
class WexUtils {
public:
    // "{%f,%f}" of the point.
    static std::string pointToString(const engine::Vec2& point);

    // Scans "{%g,%g}"; a coordinate the scan does not reach stays 0, and a
    // null text gives (0, 0).
    static engine::Vec2 toPoint(const char* text);
    static engine::Vec2 toPoint(const std::string& text) { return toPoint(text.c_str()); }
    static engine::Size toCCSize(const char* text);
    static engine::Size toCCSize(const std::string& text) { return toCCSize(text.c_str()); }

    // The elements between a leading '{' and the first '}' (at most 127
    // characters of it), cut at every separator; empty elements stay. Text
    // without a leading '{', or empty braces, gives an empty list.
    static std::vector<std::string> SplitString(const std::string& text, const std::string& separator);
    // SplitString, then WexCString::string2Int of each element.
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& separator);
};

} // namespace wex
