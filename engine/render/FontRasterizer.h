#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/io/ImageCodec.h"

namespace engine {

enum class TextHAlignment;
enum class TextVAlignment;

// Lays out and rasterises UTF-8 text with FreeType. Faces are loaded once
// per file and kept for the program's life.
class FontRasterizer {
public:
    struct Result {
        ImageData image; // premultiplied glyphs in the text colour; empty when nothing to draw
        Size size;       // the label's content size
        int lineCount = 0;
    };
    // Null-safe: a font that cannot be loaded logs one line (once per file)
    // and gives an empty result.
    static Result render(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                         TextHAlignment hAlignment, TextVAlignment vAlignment, Color4B color);

    static std::vector<char32_t> decodeUtf8(const std::string& text);

    // Forgets every rasterised glyph (benchmarks of a cold label).
    static void clearGlyphCache();
};

} // namespace engine
