#pragma once

#include <string>

namespace engine {

// "{a,b}" and "{{a,b},{c,d}}" strings of the sheet and particle files: the
// numbers in order; false when fewer than `count` are present.
bool parseBracedNumbers(const std::string& text, float* out, int count);

} // namespace engine
