/*
 * Collects floats from left to right and steps over characters that cannot begin one, so the
 * nesting of the braces is not checked.
 */
#include "engine/render/BracedNumbers.h"

#include <cstdlib>

namespace engine {

bool parseBracedNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot converts to nothing; stepping past it keeps the loop moving.
            if (end == p) {
                ++p;
                continue;
            }
            out[found++] = value;
            p = end;
        } else {
            ++p;
        }
    }
    // On false, the numbers found so far have already been written to out.
    return found == count;
}

} // namespace engine
