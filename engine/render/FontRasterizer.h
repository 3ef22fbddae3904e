#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/io/PngPixels.h"

namespace engine {

class Texture;
enum class TextHAlignment;
enum class TextVAlignment;

// Lays out and rasterises UTF-8 text with FreeType. Faces are loaded once
// per file and kept for the program's life.
class FontRasterizer {
public:
    struct Result {
        // Premultiplied glyphs in the text colour, as texture pixels; empty
        // when nothing is drawn or when they went into the texture to reuse.
        PixelBuffer pixels;
        bool reused = false; // drawn into `reuse`
        Size size;           // the label's content size
        int lineCount = 0;
    };
    // Null-safe: a font that cannot be loaded logs one line (once per file)
    // and gives an empty result. A texture to reuse that has the text's size
    // is cleared and drawn into instead of new pixels (a label's change).
    static Result render(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                         TextHAlignment hAlignment, TextVAlignment vAlignment, Color4B color,
                         Texture* reuse = nullptr);

    static std::vector<char32_t> decodeUtf8(const std::string& text);

    // Forgets every rasterised glyph (benchmarks of a cold label).
    static void clearGlyphCache();
};

} // namespace engine
