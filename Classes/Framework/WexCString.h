#pragma once

#include <string>

namespace wex {

// Reads one element of a brace list as an integer.
class WexCString {
public:
    // The integer at the start of the text, as "%d" reads it: leading blanks
    // skipped, optional sign, digits up to the first non-digit. 0 for a null
    // text or one that does not start with a number; numbers beyond the int
    // range are clamped to it.
    static int string2Int(const char* text);
    static int string2Int(const std::string& text) { return string2Int(text.c_str()); }
};

} // namespace wex
