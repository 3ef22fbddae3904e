/*
 * Splits a text at a separator, scanning from left to right.
 */
#include "Framework/TextSplit.h"

namespace wex {

std::vector<std::string> TextSplit::cutAtSeparators(const std::string& text, const std::string& separator) {
    if (separator.empty()) {
        return {text};
    }
    // The added separator closes the last piece: "a,b" is scanned as "a,b," and gives "a" and "b",
    // while an empty text gives one empty piece.
    const std::string content = text + separator;
    std::vector<std::string> pieces;
    size_t position = 0;
    while (position < content.size()) {
        const size_t next = content.find(separator, position);
        pieces.push_back(content.substr(position, next - position));
        position = next + separator.size();
    }
    return pieces;
}

} // namespace wex
