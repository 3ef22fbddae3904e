/*
 * Reads a file in one go by streaming its buffer into a string.
 */
#include "support/FileText.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::string readFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
