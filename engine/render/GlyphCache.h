#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

// One rasterised glyph: its advance and its coverage bitmap (8 bits a
// pixel, rows from the top), placed by left/top from the pen on the baseline.
struct Glyph {
    bool loaded = false; // false: the face cannot draw it (it takes no room)
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

// Glyphs rasterised once per face, pixel size and character. Ours rather
// than FreeType's cache manager: faces are already loaded once per file for
// the program's life, labels only need the advance and the bitmap, and a
// map keyed by what the label asks for is all the bookkeeping it takes.
// Not thread-safe; the font rasteriser's lock guards it.
class GlyphCache {
public:
    // The face's pixel size must already be set to `pixelSize`.
    const Glyph& glyph(FT_Face face, int pixelSize, char32_t c);
    size_t size() const { return _glyphs.size(); }
    void clear() { _glyphs.clear(); }

private:
    struct Key {
        FT_Face face;
        int pixelSize;
        char32_t c;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
};

} // namespace engine
