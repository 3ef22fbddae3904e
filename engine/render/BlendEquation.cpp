/*
 * Offers two ways to blend premultiplied pixels: a lookup of the pixman operator equal to a factor
 * pair, and an integer equation that takes any pair. Both first turn a SrcAlpha source factor into
 * One, because the colour already carries its alpha and would otherwise be multiplied by it twice.
 */
#include "engine/render/BlendEquation.h"

#include <algorithm>

namespace engine {
namespace {

BlendFactor premultipliedSource(BlendFactor factor) {
    return factor == BlendFactor::SrcAlpha ? BlendFactor::One : factor;
}

// The factor (0..255) for one channel; shift 24 is the alpha channel.
unsigned factorValue(BlendFactor factor, uint32_t src, uint32_t dst, int shift) {
    const unsigned sc = (src >> shift) & 0xff;
    const unsigned dc = (dst >> shift) & 0xff;
    const unsigned sa = src >> 24;
    const unsigned da = dst >> 24;
    switch (factor) {
    case BlendFactor::Zero:
        return 0;
    case BlendFactor::One:
        return 255;
    case BlendFactor::SrcColor:
        return sc;
    case BlendFactor::OneMinusSrcColor:
        return 255 - sc;
    case BlendFactor::SrcAlpha:
        return sa;
    case BlendFactor::OneMinusSrcAlpha:
        return 255 - sa;
    case BlendFactor::DstAlpha:
        return da;
    case BlendFactor::OneMinusDstAlpha:
        return 255 - da;
    case BlendFactor::DstColor:
        return dc;
    case BlendFactor::OneMinusDstColor:
        return 255 - dc;
    }
    return 0;
}

} // namespace

std::optional<pixman_op_t> pixmanOperatorFor(const BlendFunc& blend) {
    const BlendFactor src = premultipliedSource(blend.src);
    if (src == BlendFactor::One && blend.dst == BlendFactor::OneMinusSrcAlpha) {
        return PIXMAN_OP_OVER;
    }
    if (src == BlendFactor::One && blend.dst == BlendFactor::One) {
        return PIXMAN_OP_ADD;
    }
    if (src == BlendFactor::DstAlpha && blend.dst == BlendFactor::OneMinusSrcAlpha) {
        return PIXMAN_OP_ATOP;
    }
    // Keeps only the destination, scaled by the inverse source alpha, so an opaque source erases
    // it.
    if (src == BlendFactor::Zero && blend.dst == BlendFactor::OneMinusSrcAlpha) {
        return PIXMAN_OP_OUT_REVERSE;
    }
    if (src == BlendFactor::Zero && blend.dst == BlendFactor::One) {
        return PIXMAN_OP_DST;
    }
    // Among others this covers One with Zero, where a transparent source would clear the
    // destination across the whole box.
    return std::nullopt;
}

uint32_t blendPixel(uint32_t src, uint32_t dst, const BlendFunc& blend) {
    const BlendFactor srcFactor = premultipliedSource(blend.src);
    uint32_t out = 0;
    // Alpha goes through the same equation as the colours. The result is gathered apart from dst,
    // so later channels still see the unblended destination alpha.
    for (int shift = 0; shift <= 24; shift += 8) {
        const unsigned sc = (src >> shift) & 0xff;
        const unsigned dc = (dst >> shift) & 0xff;
        // Adding 127 rounds to the nearest: source 100 with alpha 128 over 200 gives (25500 +
        // 25400 + 127) / 255 = 200.
        const unsigned value = (sc * factorValue(srcFactor, src, dst, shift) +
                                dc * factorValue(blend.dst, src, dst, shift) + 127) /
                               255;
        // One with One can exceed a byte, as 200 + 100 does; without the clamp the excess would
        // spill into the next channel.
        out |= std::min(value, 255u) << shift;
    }
    return out;
}

} // namespace engine
