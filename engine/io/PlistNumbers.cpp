/*
 * Trims the text, drops one plus sign and lets std::from_chars read the rest, which has to be used
 * up entirely.
 */
#include "engine/io/PlistNumbers.h"

#include <charconv>

namespace engine {
namespace {

// from_chars takes no '+', but property lists may write one ("+-1" stays
// not a number).
std::string_view withoutPlusSign(std::string_view text) {
    text = trimSpaces(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// On false, out may still have changed: "12px" stores 12 before the leftover is noticed. A number
// out of range leaves it alone.
template <typename Number> bool parseWhole(std::string_view text, Number& out) {
    text = withoutPlusSign(text);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

} // namespace

// The result is a view into text, whose storage must outlive it.
std::string_view trimSpaces(std::string_view text) {
    const char* spaces = " \t\r\n";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool parseWholeInteger(std::string_view text, int64_t& out) {
    return parseWhole(text, out);
}

bool parseWholeReal(std::string_view text, double& out) {
    return parseWhole(text, out);
}

} // namespace engine
