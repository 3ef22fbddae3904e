#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Number texts of property lists, read the same way whatever the process
// locale: surrounding spaces and a leading '+' are allowed, anything else
// around the number makes the text not a number.
std::string_view trimSpaces(std::string_view text);
bool parseWholeInteger(std::string_view text, int64_t& out);
bool parseWholeReal(std::string_view text, double& out);

} // namespace engine
