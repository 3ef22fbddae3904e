/*
 * Replays recorded draw commands on a strip of target rows, mostly through pixman. drawBand hands
 * each command to the run overload for its type, which cuts the command's box to the strip and to
 * the surfaces involved, makes short-lived pixman images for those pixels and releases them before
 * returning. Pictures and fills then usually meet in composite, which uses a pixman operator where
 * one matches the blend and a per-pixel loop where none does. Positions stay in the pixel space
 * shared by targets and layers until a pointer or image is made for the box, so sampling does not
 * depend on where a strip starts.
 */
#include <algorithm>
#include <limits>

#include "engine/render/AffineBilinear.h"
#include "engine/render/BlendEquation.h"
#include "engine/render/DrawCommand.h"

namespace engine {
namespace {

// A surface without a texture gives a default box instead of a read through null. The run
// overloads intersect with this result and stop when nothing is left.
PixelBox extentOf(const DrawSurface& surface) {
    const Texture* t = surface.texture.get();
    return t ? PixelBox{surface.x0, surface.y0, surface.x0 + t->getPixelsWide(),
                        surface.y0 + t->getPixelsHigh()}
             : PixelBox{};
}

// A pixman image of its own over `box` of the surface's pixels, so no band
// touches another's pixman state.
pixman_image_t* surfaceView(const DrawSurface& surface, const PixelBox& box) {
    // The texture is used unchecked and the box must lie inside the surface; callers get both by
    // intersecting with extentOf and returning on an empty box.
    const Texture* t = surface.texture.get();
    // The stride is in bytes and the pixels are 32-bit words, hence the division by 4. With the
    // surface at (10, 20), a box starting at (14, 22) and a stride of 256 bytes, the origin is 2 *
    // 64 + 4 = 132 words in.
    uint32_t* origin =
        t->bits() + static_cast<size_t>(box.y0 - surface.y0) * (t->stride() / 4) + (box.x0 - surface.x0);
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width(), box.height(), origin, t->stride());
}

// The image spans only the drawn texels, so filtering and repeat act at the edges of that part and
// never read its neighbours in the texture. Source positions and the transform therefore count
// from the corner of d.texels, not from the texture's.
pixman_image_t* sourceView(const PictureDraw& d) {
    const Texture& t = *d.texture;
    uint32_t* origin = t.bits() + static_cast<size_t>(d.texels.y0) * (t.stride() / 4) + d.texels.x0;
    pixman_image_t* view =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, d.texels.width(), d.texels.height(), origin, t.stride());
    if (d.transformed) {
        pixman_image_set_transform(view, &d.transform);
    }
    pixman_image_set_filter(view, d.filter, nullptr, 0);
    pixman_image_set_repeat(view, d.repeat);
    return view;
}

pixman_image_t* createSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // pixman colours have 16 bits per channel. Multiplying by 257 repeats the byte, so 255 becomes
    // exactly 65535 and 128 becomes 0x8080.
    const pixman_color_t color{static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                               static_cast<uint16_t>(b * 257), static_cast<uint16_t>(a * 257)};
    return pixman_image_create_solid_fill(&color);
}

// Adding 127 rounds to the nearest value instead of down: 200 scaled by 128 is (25600 + 127) / 255
// = 100.
uint8_t scaled(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>((value * by + 127) / 255);
}

// The solid mask that applies opacity and tint to a premultiplied source, or
// null when neither changes anything.
pixman_image_t* createTintMask(uint8_t opacity, Color3B c) {
    if (c == Color3B::white()) {
        return opacity == 255 ? nullptr : createSolid(opacity, opacity, opacity, opacity);
    }
    // The colour channels carry the opacity too, because the source is premultiplied: red 200 at
    // opacity 128 gives a mask of 100 in red and 128 in alpha.
    pixman_image_t* mask =
        createSolid(scaled(c.r, opacity), scaled(c.g, opacity), scaled(c.b, opacity), opacity);
    // With component alpha each source channel is multiplied by its own mask channel; otherwise
    // the mask's alpha alone would scale them all and the colour would be lost.
    pixman_image_set_component_alpha(mask, 1);
    return mask;
}

pixman_point_fixed_t fixedPoint(Vec2 p, const PixelBox& box) {
    return {pixman_double_to_fixed(p.x - box.x0), pixman_double_to_fixed(p.y - box.y0)};
}

// Anti-aliased coverage of a quad inside `box`, as an a8 image of the box.
pixman_image_t* createCoverage(const PixelQuad& quad, const PixelBox& box) {
    // Given no memory of its own to wrap, pixman allocates the mask and zeroes it, which the
    // adding below relies on.
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, box.width(), box.height(), nullptr, 0);
    const Vec2(&c)[4] = quad.corners;
    // The quad is split along the diagonal from corner 0 to corner 2, so the corners must be in
    // order around the outline. Coverage is added up, so pixels on the diagonal get a share from
    // both halves and leave no seam.
    const pixman_triangle_t triangles[2] = {
        {fixedPoint(c[0], box), fixedPoint(c[1], box), fixedPoint(c[2], box)},
        {fixedPoint(c[0], box), fixedPoint(c[2], box), fixedPoint(c[3], box)},
    };
    pixman_add_triangles(mask, 0, 0, 2, triangles);
    return mask;
}

// The source as sampled at (sx, sy) onwards, in a picture of w x h (null if
// it cannot be made). pixman has few fast paths for a filtered transform
// under a mask (tint, opacity), so the transform runs alone first and the
// mask then on whole pixels.
pixman_image_t* createResampled(pixman_image_t* source, int sx, int sy, int w, int h) {
    // Left uncleared because the SRC composite below writes all w x h pixels.
    pixman_image_t* sampled = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    if (sampled) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, sampled, sx, sy, 0, 0, 0, 0, w, h);
    }
    return sampled;
}

// The source from (sx, sy) onwards with the mask applied, in a picture of
// w x h (null if it cannot be made).
pixman_image_t* createMasked(pixman_image_t* source, pixman_image_t* mask, int sx, int sy, int w, int h) {
    pixman_image_t* masked = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    if (masked) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, mask, masked, sx, sy, 0, 0, 0, 0, w, h);
    }
    return masked;
}

// Moves each of the four channels from old towards blended by cover / 255, rounded. With blended
// 200, old 100 and cover 128 a channel becomes (25600 + 12700 + 127) / 255 = 150.
uint32_t mixed(uint32_t blended, uint32_t old, unsigned cover) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const unsigned d = (old >> shift) & 0xff;
        const unsigned b = (blended >> shift) & 0xff;
        out |= ((b * cover + d * (255 - cover) + 127) / 255) << shift;
    }
    return out;
}

// What a composite reads from. If the image has a transform, x and y are positions before it is
// applied; after resampling or tinting into a picture of the box they are 0.
struct Source {
    pixman_image_t* image;
    pixman_image_t* tint;
    int x, y; // source pixel of the box's top-left
};

// Blends pixman cannot express exactly: draw the source into a layer of
// the box, then run the blend equation per pixel where the quad covers.
void compositeGeneric(const Source& source, pixman_image_t* destination, const PixelBox& box,
                      const PixelQuad& quad, bool axisAligned, const BlendFunc& blend) {
    const int w = box.width();
    const int h = box.height();
    pixman_image_t* layer = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, source.image, source.tint, layer, source.x, source.y, 0, 0, 0, 0,
                             w, h);
    // An axis-aligned quad is taken to fill its box, so it needs no mask and counts as cover 255
    // everywhere.
    pixman_image_t* coverage = axisAligned ? nullptr : createCoverage(quad, box);
    const uint32_t* layerBits = pixman_image_get_data(layer);
    const int layerStride = pixman_image_get_stride(layer) / 4;
    const uint8_t* coverageBits =
        coverage ? reinterpret_cast<uint8_t*>(pixman_image_get_data(coverage)) : nullptr;
    // The a8 stride is used in bytes, while the two ARGB strides are divided down to words. Rows
    // of an a8 image are padded to whole words, so the stride can exceed the width.
    const int coverageStride = coverage ? pixman_image_get_stride(coverage) : 0;
    uint32_t* outBits = pixman_image_get_data(destination);
    const int outStride = pixman_image_get_stride(destination) / 4;
    for (int row = 0; row < h; ++row) {
        uint32_t* out = outBits + static_cast<size_t>(row) * outStride;
        const uint32_t* in = layerBits + static_cast<size_t>(row) * layerStride;
        for (int col = 0; col < w; ++col) {
            const unsigned cover = coverageBits ? coverageBits[row * coverageStride + col] : 255;
            if (cover != 0) {
                // The blend runs at full strength first and coverage then mixes its result with
                // the old pixel. Scaling the source by coverage instead would give other edge
                // colours for blends that are not linear in it.
                const uint32_t blended = blendPixel(in[col], out[col], blend);
                out[col] = cover == 255 ? blended : mixed(blended, out[col], cover);
            }
        }
    }
    if (coverage) {
        pixman_image_unref(coverage);
    }
    pixman_image_unref(layer);
}

// Over transparent pixels, over is a plain copy of the (masked) source.
void composite(const Source& source, pixman_image_t* destination, const PixelBox& box, const PixelQuad& quad,
               bool axisAligned, bool sourceBounded, const BlendFunc& blend, bool ontoClear) {
    std::optional<pixman_op_t> op = pixmanOperatorFor(blend);
    if (ontoClear && op == PIXMAN_OP_OVER) {
        // SRC also ignores what the destination held, so a fresh layer need not be cleared before
        // this draw.
        op = PIXMAN_OP_SRC;
    }
    if (!op) {
        compositeGeneric(source, destination, box, quad, axisAligned, blend);
        return;
    }
    pixman_image_t* mask = source.tint;
    pixman_image_t* coverage = nullptr;
    // An unbounded source, such as a solid fill, has colour everywhere and needs the quad's
    // coverage to give it a shape. The coverage takes the tint's place as mask, so such a source
    // must come without a tint.
    if (!axisAligned && !sourceBounded) {
        coverage = createCoverage(quad, box);
        mask = coverage;
    }
    pixman_image_composite32(*op, source.image, mask, destination, source.x, source.y, 0, 0, 0, 0,
                             box.width(), box.height());
    if (coverage) {
        pixman_image_unref(coverage);
    }
}

// A turned picture, untinted, drawn over with filtering: pixman fetches it
// through its generic path, so it goes through our own span loop (same bytes).
bool turnedOver(const PictureDraw& d) {
    // Each condition matches something overAffineBilinear is not given: it receives no tint,
    // opacity, repeat mode or blend. Draws onto a clear layer are left out because composite turns
    // them into a plain copy.
    return d.transformed && !d.axisAligned && d.filter == PIXMAN_FILTER_BILINEAR &&
           d.repeat == PIXMAN_REPEAT_NONE && !d.ontoClear && d.opacity == 255 &&
           d.color == Color3B::white() && pixmanOperatorFor(d.blend) == PIXMAN_OP_OVER;
}

void runTurned(const PictureDraw& d, const PixelBox& box) {
    const Texture& t = *d.texture;
    const int stride = t.stride() / 4;
    const AffineSource source{t.bits() + static_cast<size_t>(d.texels.y0) * stride + d.texels.x0,
                              d.texels.width(), d.texels.height(), stride, d.transform};
    Texture& target = *d.target->texture;
    const int targetStride = target.stride() / 4;
    uint32_t* origin =
        target.bits() + static_cast<size_t>(box.y0 - d.target->y0) * targetStride + (box.x0 - d.target->x0);
    // The start is given in source space before the transform, as absolute target pixels plus the
    // offset. A lower band thus samples the same positions as one band over the whole box would.
    overAffineBilinear(source, origin, targetStride, box.x0 + d.sourceDx, box.y0 + d.sourceDy, box.width(),
                       box.height());
}

void run(const PictureDraw& d, const PixelBox& rows) {
    const PixelBox box = d.box.intersected(rows).intersected(extentOf(*d.target));
    if (box.empty()) {
        return;
    }
    if (turnedOver(d)) {
        runTurned(d, box);
        return;
    }
    pixman_image_t* view = sourceView(d);
    Source source{view, createTintMask(d.opacity, d.color), box.x0 + d.sourceDx, box.y0 + d.sourceDy};
    // Untinted or untransformed pictures skip this step. If the picture cannot be made, source
    // keeps the view and its transform, and the draw goes on by the slower route.
    pixman_image_t* resampled = source.tint && d.transformed
                                    ? createResampled(view, source.x, source.y, box.width(), box.height())
                                    : nullptr;
    if (resampled) {
        // The resampled picture starts at the box's corner and has no transform, so the offsets
        // drop to 0.
        source = {resampled, source.tint, 0, 0};
    }
    pixman_image_t* tinted = nullptr;
    if (source.tint && !(d.color == Color3B::white())) {
        // Under a blend, a per-channel mask would also scale how much of the
        // destination each channel lets through; the colour goes into the
        // picture first, so the picture covers by its own alpha.
        tinted = createMasked(source.image, source.tint, source.x, source.y, box.width(), box.height());
        if (tinted) {
            pixman_image_unref(source.tint);
            // Clearing the tint here keeps it from being applied a second time and from being
            // released again below.
            source = {tinted, nullptr, 0, 0};
        }
    }
    pixman_image_t* destination = surfaceView(*d.target, box);
    if (d.opaqueCopy) {
        pixman_image_composite32(PIXMAN_OP_SRC, source.image, nullptr, destination, source.x, source.y, 0, 0,
                                 0, 0, box.width(), box.height());
    } else {
        // Pictures pass as bounded: with no repeat, samples outside the texels are transparent, so
        // the picture's own edge shapes a turned quad.
        composite(source, destination, box, d.quad, d.axisAligned, true, d.blend, d.ontoClear);
    }
    pixman_image_unref(destination);
    if (source.tint) {
        pixman_image_unref(source.tint);
    }
    if (resampled) {
        pixman_image_unref(resampled);
    }
    if (tinted) {
        pixman_image_unref(tinted);
    }
    pixman_image_unref(view);
}

void run(const FillDraw& d, const PixelBox& rows) {
    const PixelBox box = d.box.intersected(rows).intersected(extentOf(*d.target));
    if (box.empty()) {
        return;
    }
    pixman_image_t* solid = createSolid(d.r, d.g, d.b, d.a);
    pixman_image_t* destination = surfaceView(*d.target, box);
    // The solid already holds premultiplied colour with its alpha, so there is no tint, and
    // passing false asks for a coverage mask when the quad is turned.
    composite({solid, nullptr, 0, 0}, destination, box, d.quad, d.axisAligned, false, d.blend, d.ontoClear);
    pixman_image_unref(destination);
    pixman_image_unref(solid);
}

void run(const StencilDraw& d, const PixelBox& rows) {
    // Content and stencil are read at the same pixels that are written, so a band needs only its
    // own rows of both layers. Earlier commands in the list have already drawn those rows.
    const PixelBox box = d.box.intersected(rows)
                             .intersected(extentOf(*d.target))
                             .intersected(extentOf(*d.content))
                             .intersected(extentOf(*d.stencil));
    if (box.empty()) {
        return;
    }
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, box.width(), box.height(), nullptr, 0);
    uint8_t* maskBits = reinterpret_cast<uint8_t*>(pixman_image_get_data(mask));
    const int maskStride = pixman_image_get_stride(mask);
    const Texture& stencil = *d.stencil->texture;
    const int stencilStride = stencil.stride() / 4;
    for (int row = 0; row < box.height(); ++row) {
        const uint32_t* in = stencil.bits() +
                             static_cast<size_t>(box.y0 + row - d.stencil->y0) * stencilStride +
                             (box.x0 - d.stencil->x0);
        uint8_t* out = maskBits + static_cast<size_t>(row) * maskStride;
        for (int col = 0; col < box.width(); ++col) {
            // The mask joins the stencil test and the opacity. With threshold 127 and opacity 200,
            // stencil alpha 128 gives 200 and 127 gives 0, so the cut is hard-edged.
            out[col] = (in[col] >> 24) > d.threshold ? d.opacity : 0;
        }
    }
    pixman_image_t* content = surfaceView(*d.content, box);
    pixman_image_t* destination = surfaceView(*d.target, box);
    pixman_image_composite32(PIXMAN_OP_OVER, content, mask, destination, 0, 0, 0, 0, 0, 0, box.width(),
                             box.height());
    pixman_image_unref(destination);
    pixman_image_unref(content);
    pixman_image_unref(mask);
}

void run(const ClearDraw& d, const PixelBox& rows) {
    const PixelBox box = d.box.intersected(rows).intersected(extentOf(*d.target));
    if (box.empty()) {
        return;
    }
    Texture& t = *d.target->texture;
    // pixman_fill takes its stride in 32-bit words, not bytes, and a position inside the texture,
    // so the surface's offset is taken off first.
    pixman_fill(t.bits(), t.stride() / 4, 32, box.x0 - d.target->x0, box.y0 - d.target->y0, box.width(),
                box.height(), d.pixel);
}

} // namespace

void drawBand(const std::vector<DrawCommand>& commands, int rowBegin, int rowEnd) {
    // Columns are left open and each command's own box limits them. Halving the limits keeps the
    // width within an int: 1073741823 + 1073741824 is exactly its maximum.
    const PixelBox rows{std::numeric_limits<int>::min() / 2, rowBegin, std::numeric_limits<int>::max() / 2,
                        rowEnd};
    for (const DrawCommand& command : commands) {
        std::visit([&rows](const auto& draw) { run(draw, rows); }, command);
    }
}

} // namespace engine
