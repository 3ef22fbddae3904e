#pragma once

#include <string>
#include <vector>

namespace wex {

// The cut shared by the brace lists and GTools::split.
class TextSplit {
public:
    // Appends the separator once, then cuts at every occurrence from the
    // start; empty pieces stay. An empty separator cannot cut anything, so
    // the text comes back as the only piece.
    static std::vector<std::string> cutAtSeparators(const std::string& text, const std::string& separator);
};

} // namespace wex
