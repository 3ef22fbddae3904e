/*
 * Turns characters into coverage bitmaps with FreeType and keeps them in a map, so a repeated
 * request costs one lookup. A miss renders at the size the face is set to at that moment, while
 * the key records the size the caller names, so the two must agree.
 */
#include "engine/render/GlyphCache.h"

#include <cstdlib>
#include <functional>

namespace engine {
namespace {

// Many sizes of many scripts could otherwise grow without end; starting
// over now and then costs one rasterisation per glyph again.
constexpr size_t kMaxGlyphs = 8192;

Glyph rasterise(FT_Face face, char32_t c) {
    Glyph glyph;
    // A failed load returns an empty glyph, which the cache stores like any other, so it is not
    // tried again on each request.
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.loaded = true;
    // FreeType gives the advance in 26.6 fixed point; the shift drops the fraction, so 645 becomes
    // 10 pixels.
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int row = 0; row < glyph.rows; ++row) {
        // Rows lie `pitch` bytes apart, which can be more than the width, so they are packed one
        // by one.
        const unsigned char* in = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(in, in + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
}

} // namespace

size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    const size_t h = std::hash<const void*>()(k.face);
    return h ^
           (std::hash<uint64_t>()(static_cast<uint64_t>(k.pixelSize) << 32 | k.c) * 0x9e3779b97f4a7c15ull);
}

const Glyph& GlyphCache::glyph(FT_Face face, int pixelSize, char32_t c) {
    const Key key{face, pixelSize, c};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        return found->second;
    }
    // Clearing ends the references handed out before, so a caller must not keep one across another
    // call.
    if (_glyphs.size() >= kMaxGlyphs) {
        _glyphs.clear();
    }
    return _glyphs.emplace(key, rasterise(face, c)).first->second;
}

} // namespace engine
