/*
 * Turns UTF-8 text into premultiplied pixels with FreeType. render decodes the text, splits it at
 * line feeds, wraps each paragraph, sizes the canvas from the box or the measured lines, then
 * places glyphs line by line. Faces and glyphs live in function-local statics shared by all calls,
 * and one mutex guards them for the whole of a render. Pixels go either into the caller's texture,
 * when its size matches, or into a new buffer in the result.
 */
#include "engine/render/FontRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Label.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// No label needs more; larger (or non-finite) values would only ask for huge bitmaps.
constexpr float kMaxFontPixels = 512;
constexpr int kMaxTextExtent = 4096;

// std::clamp cannot tame a NaN, so non-finite values are turned into 0 first. For a box side 0
// means automatic; a font size is raised to at least 1 afterwards.
float limited(float value, float max) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, max) : 0.0f;
}

struct FontLibrary {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // null for files that failed
    FontLibrary() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
    }
    // Faces belong to the library and must be released before it; the other way round they would
    // already be freed.
    ~FontLibrary() {
        for (auto& [path, face] : faces) {
            if (face) {
                FT_Done_Face(face);
            }
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
    FT_Face face(const std::string& path) {
        if (auto found = faces.find(path); found != faces.end()) {
            return found->second;
        }
        FT_Face face = nullptr;
        if (!library || path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            logWarning("cannot load font '%s'", path.c_str());
            face = nullptr;
        }
        // Failures are stored as null too, so a bad path is tried and logged once and later calls
        // return from the lookup above.
        faces[path] = face;
        return face;
    }
};

FontLibrary& fonts() {
    static FontLibrary instance;
    return instance;
}

// A face holds one current size and one glyph slot, so two threads must not use it at once. The
// mutex covers the glyph cache as well.
std::mutex& rasterizerMutex() {
    static std::mutex m;
    return m;
}

GlyphCache& glyphs() {
    static GlyphCache cache;
    return cache;
}

// A face at one pixel size, its glyphs from the cache.
struct Font {
    FT_Face face;
    int pixelSize;
    const Glyph& glyph(char32_t c) const { return glyphs().glyph(face, pixelSize, c); }
};

struct Line {
    std::vector<char32_t> glyphs;
    int width = 0;
};

// Adds up advances only, without kerning, which matches how render moves its pen.
int widthOf(const Font& font, const std::vector<char32_t>& glyphs) {
    int width = 0;
    for (char32_t c : glyphs) {
        width += font.glyph(c).advance;
    }
    return width;
}

// Breaks a paragraph into lines no wider than maxWidth (0: no limit), at
// spaces where possible, inside a word when it alone is too wide.
void wrapParagraph(const Font& font, const std::vector<char32_t>& text, int maxWidth,
                   std::vector<Line>& lines) {
    Line line;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && text[end] != U' ') {
            ++end;
        }
        std::vector<char32_t> word(text.begin() + i, text.begin() + end);
        const bool hasSpace = end < text.size();
        i = hasSpace ? end + 1 : end;
        // The space before a word is counted only when something precedes it on the line, so
        // leading spaces vanish.
        const int spaceWidth = line.glyphs.empty() ? 0 : font.glyph(U' ').advance;
        const int wordWidth = widthOf(font, word);
        // With maxWidth 100, a line of 60, a space of 10 and a word of 40 make 110, so the word
        // moves to a new line. The space is added only when the word fits, so the one at a break
        // is dropped.
        if (maxWidth <= 0 || line.width + spaceWidth + wordWidth <= maxWidth) {
            if (!line.glyphs.empty()) {
                line.glyphs.push_back(U' ');
            }
            line.glyphs.insert(line.glyphs.end(), word.begin(), word.end());
            line.width += spaceWidth + wordWidth;
            continue;
        }
        if (!line.glyphs.empty()) {
            lines.push_back(line);
            line = Line();
        }
        // Handles both a word that fits on a fresh line and one too wide for any. At 30 per glyph
        // and a limit of 100, five glyphs split into three and two, and the next word may follow
        // the two. The check for an empty line lets a glyph wider than the limit stand alone
        // instead of looping out blank lines.
        for (char32_t c : word) {
            const int w = font.glyph(c).advance;
            if (!line.glyphs.empty() && line.width + w > maxWidth) {
                lines.push_back(line);
                line = Line();
            }
            line.glyphs.push_back(c);
            line.width += w;
        }
    }
    // Runs even for an empty paragraph, so a blank line in the text keeps its height and the line
    // count is at least 1.
    lines.push_back(line);
}

// Pixels glyphs are drawn into: premultiplied ARGB words, rows of `stride` words.
struct Canvas {
    uint32_t* bits;
    int width, height, stride;
};

// The text colour premultiplied at each alpha, and each coverage scaled by
// the colour's own alpha, worked out once per text.
struct Ink {
    explicit Ink(Color4B color) {
        for (unsigned a = 0; a < 256; ++a) {
            // Indexed by final alpha, not by raw coverage. With red 200 and colour alpha 128, full
            // coverage maps through alpha to 128, and pixel[128] holds red 200 * 128 / 255 = 100.
            pixel[a] = a << 24 | (color.r * a / 255) << 16 | (color.g * a / 255) << 8 | color.b * a / 255;
            alpha[a] = static_cast<uint8_t>(a * color.a / 255);
        }
    }
    uint32_t pixel[256];
    uint8_t alpha[256];
};

void drawGlyph(const Glyph& glyph, int left, int top, const Ink& ink, const Canvas& canvas) {
    for (int row = 0; row < glyph.rows; ++row) {
        const int y = top + row;
        if (y < 0 || y >= canvas.height) {
            continue;
        }
        const uint8_t* coverageRow = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
        uint32_t* out = canvas.bits + static_cast<size_t>(y) * canvas.stride;
        // Starts at the first column inside the canvas: with left at -2, columns 0 and 1 are
        // skipped.
        for (int col = std::max(0, -left); col < glyph.width && left + col < canvas.width; ++col) {
            const unsigned coverage = ink.alpha[coverageRow[col]];
            uint32_t& p = out[left + col];
            // Where glyphs overlap the stronger coverage wins rather than the sum, so translucent
            // text does not darken at the joins. This needs a canvas that starts at zero.
            if (coverage > (p >> 24)) {
                p = ink.pixel[coverage];
            }
        }
    }
}

// The reused texture's pixels, cleared, or fresh ones in the result.
Canvas canvasFor(FontRasterizer::Result& result, int width, int height, Texture* reuse) {
    if (reuse && reuse->getPixelsWide() == width && reuse->getPixelsHigh() == height) {
        reuse->clear({0, 0, 0, 0});
        result.reused = true;
        return {reuse->bits(), width, height, reuse->stride() / 4};
    }
    result.pixels.width = width;
    result.pixels.height = height;
    // calloc supplies the transparent start that drawGlyph compares against. On failure bits is
    // null and render returns with the size but no pixels.
    result.pixels.pixels.reset(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(width) * height, 4)));
    return {result.pixels.pixels.get(), width, height, width};
}

} // namespace

std::vector<char32_t> FontRasterizer::decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The leading bits give the number of following bytes: 110 means one, 1110 two, 11110
        // three. A stray continuation byte or other lead gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            // Each following byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3f);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding picks up again at once: C3 41 yields the
            // replacement character and then A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

void FontRasterizer::clearGlyphCache() {
    // render holds the same lock while it uses references into the cache, so no glyph disappears
    // while it is being drawn.
    std::lock_guard lock(rasterizerMutex());
    glyphs().clear();
}

FontRasterizer::Result FontRasterizer::render(const std::string& text, const std::string& fontPath,
                                              float fontSize, Size box, TextHAlignment hAlignment,
                                              TextVAlignment vAlignment, Color4B color, Texture* reuse) {
    Result result;
    std::lock_guard lock(rasterizerMutex());
    FT_Face face = fonts().face(fontPath);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(limited(fontSize, kMaxFontPixels))));
    box = Size(limited(box.width, kMaxTextExtent), limited(box.height, kMaxTextExtent));
    // The face is shared by all sizes, so the size has to be set on each call before metrics are
    // read. On failure the result keeps the limited box as its size and a line count of 0.
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        result.size = box;
        return result;
    }
    const Font font{face, pixelSize};
    const int maxWidth = static_cast<int>(std::floor(box.width));
    std::vector<Line> lines;
    std::vector<char32_t> paragraph;
    for (char32_t c : decodeUtf8(text)) {
        // Carriage returns are dropped, so CR LF makes one break. Text ending in a line feed gets
        // an empty last line from the call after the loop.
        if (c == U'\n') {
            wrapParagraph(font, paragraph, maxWidth, lines);
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    wrapParagraph(font, paragraph, maxWidth, lines);
    // FreeType metrics are in 1/64 pixel, so the shift by 6 gives whole pixels.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    int textWidth = 0;
    for (const Line& line : lines) {
        textWidth = std::max(textWidth, line.width);
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const int width = std::min(box.width > 0 ? maxWidth : textWidth, kMaxTextExtent);
    const int height =
        std::min(box.height > 0 ? static_cast<int>(std::ceil(box.height)) : textHeight, kMaxTextExtent);
    // Set before the early returns: empty text in an automatic box still reports one line's
    // height, with width 0 and no pixels.
    result.size = Size(static_cast<float>(width), static_cast<float>(height));
    result.lineCount = static_cast<int>(lines.size());
    if (width <= 0 || height <= 0) {
        return result;
    }
    const Canvas canvas = canvasFor(result, width, height, reuse);
    if (!canvas.bits) {
        return result;
    }
    const Ink ink(color);
    int top = 0;
    if (vAlignment == TextVAlignment::Center) {
        // Text taller than the box gives a negative top: for height 40 and text 60, centring
        // starts at -10 and bottom at -20, and drawGlyph clips the overflow.
        top = (height - textHeight) / 2;
    } else if (vAlignment == TextVAlignment::Bottom) {
        top = height - textHeight;
    }
    for (const Line& line : lines) {
        int x = 0;
        if (hAlignment == TextHAlignment::Center) {
            x = (width - line.width) / 2;
        } else if (hAlignment == TextHAlignment::Right) {
            x = width - line.width;
        }
        const int baseline = top + ascender;
        for (char32_t c : line.glyphs) {
            const Glyph& glyph = font.glyph(c);
            if (!glyph.loaded) {
                continue;
            }
            // Glyph tops are measured up from the baseline while rows count down, hence the
            // subtraction.
            drawGlyph(glyph, x + glyph.left, baseline - glyph.top, ink, canvas);
            x += glyph.advance;
        }
        top += lineHeight;
    }
    return result;
}

} // namespace engine
