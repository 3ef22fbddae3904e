/*
 * Composites a premultiplied picture through an affine transform onto rows of target pixels. The
 * first pixel centre of a row goes through the full point transform, and the pixels after it step
 * by the first matrix column. Each position picks a 2x2 block of texels and two weights; the block
 * is interpolated and laid over the target word. Blocks wholly inside the picture take the SSE2
 * path where it is compiled in, the rest the scalar path. Both must give the same bytes, so a
 * change of rounding in one has to be matched in the other.
 */
#include "engine/render/AffineBilinear.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// pixman's 7-bit bilinear weights and its rounding, so the pixels match.
constexpr int kWeightBits = 7;

// Keeps the top 7 bits of the 16.16 fraction: 1.5 (0x18000) gives 64 of 128. Negative positions
// count up from the floor, so -0.25 gives 96, which fits a left texel of -1.
inline int weightOf(pixman_fixed_t v) {
    return (v >> (16 - kWeightBits)) & ((1 << kWeightBits) - 1);
}

inline uint32_t interpolate(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int distx, int disty) {
    const uint64_t dx = static_cast<uint64_t>(distx) << (8 - kWeightBits);
    const uint64_t dy = static_cast<uint64_t>(disty) << (8 - kWeightBits);
    // The weights are doubled to sum to 256 on each axis, so these four sum to 65536. A channel's
    // sum then needs at most 24 bits and cannot run into the other channel sharing its word.
    const uint64_t wbr = dx * dy, wtr = dx * (256 - dy), wbl = (256 - dx) * dy, wtl = (256 - dx) * (256 - dy);
    // Alpha and blue, then red and green, two channels to a 64-bit word.
    uint64_t f = (tl & 0xff0000ffull) * wtl + (tr & 0xff0000ffull) * wtr + (bl & 0xff0000ffull) * wbl +
                 (br & 0xff0000ffull) * wbr;
    // The top byte of each 24-bit sum is the result, cut off and not rounded: 255 and 0 at equal
    // weights give 127.
    uint64_t r = f & 0x0000ff0000ff0000ull;
    // Moves red up to bit 32 and leaves green at bit 8, so that each has 24 free bits to grow
    // into.
    auto spread = [](uint64_t p) { return ((p << 16) & 0x000000ff00000000ull) | (p & 0x0000ff00ull); };
    f = spread(tl) * wtl + spread(tr) * wtr + spread(bl) * wbl + spread(br) * wbr;
    r |= ((f >> 16) & 0x000000ff00000000ull) | (f & 0xff000000ull);
    return static_cast<uint32_t>(r >> 16);
}

// d * (255 - source alpha) / 255, rounded, plus the source, saturated.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t ia = ~s >> 24;
    uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
    // Adding 0x80 and then folding in the high byte is an exact rounded division by 255: 200 * 128
    // becomes 25728, then 25828 >> 8 = 100.
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    // No final shift here: the results already sit in the alpha and green positions.
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    const uint32_t scaled = rb | ag;
    // Saturating add per channel.
    uint32_t lo = (scaled & 0x00ff00ffu) + (s & 0x00ff00ffu);
    uint32_t hi = ((scaled >> 8) & 0x00ff00ffu) + ((s >> 8) & 0x00ff00ffu);
    // A carry in bit 8 turns 0x100 into 0xff, which fills the channel; without one the 0x100 is
    // masked off below. 200 + 100 = 0x12c thus ends as 255.
    lo |= 0x01000100u - ((lo >> 8) & 0x00010001u);
    hi |= 0x01000100u - ((hi >> 8) & 0x00010001u);
    return (lo & 0x00ff00ffu) | ((hi & 0x00ff00ffu) << 8);
}

inline uint32_t texel(const AffineSource& s, int x, int y) {
    return (x >= 0 && x < s.width && y >= 0 && y < s.height) ? s.bits[static_cast<size_t>(y) * s.stride + x]
                                                             : 0;
}

// pixman's point transform: 16.16 fixed point, rounded, with its overflow check.
bool transformPoint(const pixman_transform_t& t, pixman_fixed_t x, pixman_fixed_t y, pixman_fixed_t& outX,
                    pixman_fixed_t& outY) {
    const int64_t v[3] = {x, y, pixman_fixed_1};
    int64_t out[2];
    for (int j = 0; j < 2; ++j) {
        int64_t sum = 0;
        for (int i = 0; i < 3; ++i) {
            sum += static_cast<int64_t>(t.matrix[j][i]) * v[i];
        }
        // Adding half a unit before the shift rounds to the nearest 16.16 value.
        out[j] = (sum + 0x8000) >> 16;
    }
    outX = static_cast<pixman_fixed_t>(out[0]);
    outY = static_cast<pixman_fixed_t>(out[1]);
    // The narrowed values differ from the 64-bit ones exactly when the result does not fit, and
    // the point is then refused.
    return outX == out[0] && outY == out[1];
}

#if defined(__SSE2__)
// The same interpolation and over on one pixel whose four texels are all
// inside: exact integer sums, so the bytes are the scalar ones.
inline uint32_t overInside(const uint32_t* top, const uint32_t* bottom, int distx, int disty, uint32_t d) {
    const __m128i zero = _mm_setzero_si128();
    // Each load reads two neighbouring words, so the caller must have checked the right column and
    // the lower row.
    const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
    // Rows are mixed first with weights that sum to 128. The largest value, 255 * 128 = 32640,
    // still fits the signed 16-bit lanes that the multiply-add below reads.
    const __m128i vertical =
        _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(static_cast<int16_t>(128 - disty))),
                      _mm_mullo_epi16(b, _mm_set1_epi16(static_cast<int16_t>(disty))));
    // Left and right texel of each channel side by side, weighed across.
    const __m128i pairs = _mm_unpacklo_epi16(vertical, _mm_srli_si128(vertical, 8));
    const __m128i across = _mm_madd_epi16(
        pairs, _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(distx) << 16) | (128 - distx))));
    // These weights multiply up to 2^14 where the scalar ones reach 2^16, so a shift by 14 cuts
    // off at the same point.
    const __m128i channels = _mm_srli_epi32(across, 14);
    const __m128i s16 = _mm_packs_epi32(channels, zero);
    const uint32_t s = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s16, zero)));
    if (s == 0) {
        return d;
    }
    const __m128i ia = _mm_set1_epi16(static_cast<int16_t>(255 - (s >> 24)));
    __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(d)), zero);
    // The high half of a product with 0x0101 equals (v + (v >> 8)) >> 8, the scalar division by
    // 255.
    dst = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(dst, ia), _mm_set1_epi16(0x80)),
                          _mm_set1_epi16(0x0101));
    const __m128i result =
        _mm_adds_epu8(_mm_packus_epi16(dst, zero), _mm_cvtsi32_si128(static_cast<int32_t>(s)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(result));
}
#endif

} // namespace

void overAffineBilinear(const AffineSource& source, uint32_t* target, int targetStride, int x0, int y0,
                        int width, int rows) {
    const pixman_fixed_t ux = source.transform.matrix[0][0];
    const pixman_fixed_t uy = source.transform.matrix[1][0];
    for (int row = 0; row < rows; ++row) {
        pixman_fixed_t x, y;
        // Pixel centres lie half a pixel in. A row whose start overflows is left untouched.
        if (!transformPoint(source.transform, pixman_int_to_fixed(x0) + pixman_fixed_1 / 2,
                            pixman_int_to_fixed(y0 + row) + pixman_fixed_1 / 2, x, y)) {
            continue;
        }
        uint32_t* out = target + static_cast<size_t>(row) * targetStride;
        for (int i = 0; i < width; ++i, x += ux, y += uy) {
            // Texel centres lie at halves too, so half is taken off before the floor: x = 2.25
            // becomes 1.75, which is texel 1 with weight 96 towards texel 2.
            const pixman_fixed_t x1 = x - pixman_fixed_1 / 2;
            const pixman_fixed_t y1 = y - pixman_fixed_1 / 2;
            const int tx = pixman_fixed_to_int(x1);
            const int ty = pixman_fixed_to_int(y1);
            // An index of -1 stays in, because the right or lower texel of the block may still lie
            // inside the picture.
            if (tx < -1 || ty < -1 || tx >= source.width || ty >= source.height) {
                continue; // all four texels outside: nothing to draw
            }
#if defined(__SSE2__)
            if (tx >= 0 && ty >= 0 && tx + 1 < source.width && ty + 1 < source.height) {
                const uint32_t* top = source.bits + static_cast<size_t>(ty) * source.stride + tx;
                out[i] = overInside(top, top + source.stride, weightOf(x1), weightOf(y1), out[i]);
                continue;
            }
#endif
            const uint32_t s =
                interpolate(texel(source, tx, ty), texel(source, tx + 1, ty), texel(source, tx, ty + 1),
                            texel(source, tx + 1, ty + 1), weightOf(x1), weightOf(y1));
            if (s != 0) {
                out[i] = over(s, out[i]);
            }
        }
    }
}

} // namespace engine
