/*
 * Converts text through strtol, whose long can be wider than int, hence the clamping at both ends
 * before the cast.
 */
#include "Framework/WexCString.h"

#include <climits>
#include <cstdlib>

namespace wex {

int WexCString::string2Int(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace wex
