/*
 * Converts points, sizes and lists to short brace texts and back. Both pair readers go through
 * scanPair, which, like the writer, works inside a CLocaleScope. SplitStringToInt builds on
 * SplitString, which takes out the braces' content and leaves the cutting to TextSplit.
 */
#include "Framework/WexUtils.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

#include "Framework/TextSplit.h"
#include "Framework/WexCString.h"

namespace wex {
namespace {

// Brace numbers use '.' as the decimal mark: a comma would collide with the
// separator. The scope switches only the calling thread to the C locale.
class CLocaleScope {
public:
    CLocaleScope() {
        // Created once and kept for the whole process, so calls on different threads share it.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
        _previous = cLocale != locale_t{} ? uselocale(cLocale) : locale_t{};
    }
    ~CLocaleScope() {
        // A null _previous means the constructor switched nothing, so there is nothing to put
        // back.
        if (_previous != locale_t{}) {
            uselocale(_previous);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t _previous;
};

// The content scan holds at most this many characters between the braces.
constexpr int kMaxBraceContent = 127;

void scanPair(const char* text, float& first, float& second) {
    // sscanf leaves unmatched outputs untouched, so "{3" gives (3, 0) only because of these zeros.
    first = 0;
    second = 0;
    if (text == nullptr) {
        return;
    }
    CLocaleScope locale;
    std::sscanf(text, "{%g,%g}", &first, &second);
}

} // namespace

std::string WexUtils::pointToString(const engine::Vec2& point) {
    CLocaleScope locale;
    // The largest float prints 39 digits before the point, so two signed values with braces and
    // comma stay under 128.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "{%f,%f}", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return buffer;
}

engine::Vec2 WexUtils::toPoint(const char* text) {
    engine::Vec2 point;
    scanPair(text, point.x, point.y);
    return point;
}

engine::Size WexUtils::toCCSize(const char* text) {
    engine::Size size;
    scanPair(text, size.width, size.height);
    return size;
}

std::vector<std::string> WexUtils::SplitString(const std::string& text, const std::string& separator) {
    if (text.empty() || text.front() != '{') {
        return {};
    }
    const size_t close = text.find('}', 1);
    // In "{4,7,9}" close is 6, so five characters are taken: "4,7,9". Without a '}' the rest of
    // the text counts.
    std::string content = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (content.empty()) {
        return {};
    }
    if (content.size() > kMaxBraceContent) {
        content.resize(kMaxBraceContent);
    }
    return TextSplit::cutAtSeparators(content, separator);
}

std::vector<int> WexUtils::SplitStringToInt(const std::string& text, const std::string& separator) {
    std::vector<int> numbers;
    for (const std::string& element : SplitString(text, separator)) {
        numbers.push_back(WexCString::string2Int(element));
    }
    return numbers;
}

} // namespace wex
