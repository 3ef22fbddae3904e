#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BlendEquation.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

bool nearInteger(float v) {
    return std::fabs(v - std::round(v)) < kEpsilon;
}

bool isUnitOrZero(float v) {
    return std::fabs(v) < kEpsilon || std::fabs(std::fabs(v) - 1) < kEpsilon;
}

// Unturned, or turned by a right angle: the quad's edges follow the pixel grid.
bool isAxisAligned(const AffineTransform& m) {
    return (std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon) ||
           (std::fabs(m.a) < kEpsilon && std::fabs(m.d) < kEpsilon);
}

// The pixels a quad with this bounding area covers: for an axis-aligned quad
// those whose centres lie inside it, so neighbours tile exactly; for a turned
// one every pixel it touches (its edges are anti-aliased).
PixelBox pixelsOf(const Rect& area, bool axisAligned) {
    if (axisAligned) {
        return {
            static_cast<int>(std::ceil(area.minX() - 0.5f)), static_cast<int>(std::ceil(area.minY() - 0.5f)),
            static_cast<int>(std::ceil(area.maxX() - 0.5f)), static_cast<int>(std::ceil(area.maxY() - 0.5f))};
    }
    return {static_cast<int>(std::floor(area.minX())), static_cast<int>(std::floor(area.minY())),
            static_cast<int>(std::ceil(area.maxX())), static_cast<int>(std::ceil(area.maxY()))};
}

// Pixman wants the inverse: target pixel to source texel.
pixman_transform_t inversePixmanTransform(const AffineTransform& m) {
    const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    pixman_f_transform_t f{};
    const double inv = det == 0 ? 0 : 1.0 / det;
    f.m[0][0] = m.d * inv;
    f.m[0][1] = -m.c * inv;
    f.m[0][2] = (static_cast<double>(m.c) * m.ty - static_cast<double>(m.d) * m.tx) * inv;
    f.m[1][0] = -m.b * inv;
    f.m[1][1] = m.a * inv;
    f.m[1][2] = (static_cast<double>(m.b) * m.tx - static_cast<double>(m.a) * m.ty) * inv;
    f.m[2][2] = 1;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    return t;
}

pixman_image_t* createSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const pixman_color_t color{static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                               static_cast<uint16_t>(b * 257), static_cast<uint16_t>(a * 257)};
    return pixman_image_create_solid_fill(&color);
}

uint8_t scaled(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>((value * by + 127) / 255);
}

// The solid mask that applies opacity and tint to a premultiplied source, or
// null when neither changes anything.
pixman_image_t* createTintMask(const DrawStyle& style) {
    const Color3B c = style.color;
    if (c == Color3B::white()) {
        if (style.opacity == 255) {
            return nullptr;
        }
        return createSolid(style.opacity, style.opacity, style.opacity, style.opacity);
    }
    pixman_image_t* mask = createSolid(scaled(c.r, style.opacity), scaled(c.g, style.opacity),
                                       scaled(c.b, style.opacity), style.opacity);
    pixman_image_set_component_alpha(mask, 1);
    return mask;
}

pixman_point_fixed_t fixedPoint(Vec2 p, const PixelBox& box) {
    return {pixman_double_to_fixed(p.x - box.x0), pixman_double_to_fixed(p.y - box.y0)};
}

// Anti-aliased coverage of a quad inside `box`, as an a8 image of the box.
pixman_image_t* createCoverage(const Vec2 (&corners)[4], const PixelBox& box) {
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, box.width(), box.height(), nullptr, 0);
    const pixman_triangle_t triangles[2] = {
        {fixedPoint(corners[0], box), fixedPoint(corners[1], box), fixedPoint(corners[2], box)},
        {fixedPoint(corners[0], box), fixedPoint(corners[2], box), fixedPoint(corners[3], box)},
    };
    pixman_add_triangles(mask, 0, 0, 2, triangles);
    return mask;
}

// The source as sampled over `box` of the target, in a picture of the box's
// size (null if it cannot be made). pixman has few fast paths for a filtered
// transform under a mask (tint, opacity), so the transform runs alone first
// and the mask then on whole pixels.
pixman_image_t* createResampled(pixman_image_t* source, const PixelBox& box) {
    pixman_image_t* sampled =
        pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, box.width(), box.height(), nullptr, 0);
    if (sampled) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, sampled, box.x0, box.y0, 0, 0, 0, 0,
                                 box.width(), box.height());
    }
    return sampled;
}

// The source over `box` of the target with the mask applied, in a picture
// of the box's size (null if it cannot be made).
pixman_image_t* createMasked(pixman_image_t* source, pixman_image_t* mask, const PixelBox& box, int dx,
                             int dy) {
    pixman_image_t* masked = pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width(), box.height(), nullptr, 0);
    if (masked) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, mask, masked, box.x0 + dx, box.y0 + dy, 0, 0, 0, 0,
                                 box.width(), box.height());
    }
    return masked;
}

} // namespace

Renderer::Renderer(Texture* target, const AffineTransform& targetToPixels) : _targetToPixels(targetToPixels) {
    if (target) {
        target->markDrawnInto();
    }
    _stack.push_back({target, {}});
}

Renderer::~Renderer() = default;

AffineTransform Renderer::showAll(Size design, int frameWidth, int frameHeight) {
    if (design.width <= 0 || design.height <= 0) {
        design = Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    }
    const float scale = std::min(frameWidth / design.width, frameHeight / design.height);
    const float offsetX = (frameWidth - design.width * scale) / 2;
    const float offsetY = (frameHeight - design.height * scale) / 2;
    return {scale, 0, 0, -scale, offsetX, frameHeight - offsetY};
}

AffineTransform Renderer::flipRows(int height) {
    return {1, 0, 0, -1, 0, static_cast<float>(height)};
}

PixelBox Renderer::bounds() const {
    const Texture* t = target();
    return t ? PixelBox{0, 0, t->getPixelsWide(), t->getPixelsHigh()} : PixelBox{};
}

void Renderer::drawTexture(const Texture& texture, const Rect& texels, const Rect& quad,
                           const AffineTransform& nodeToTarget, const DrawStyle& style) {
    if (!target() || texels.size.width <= 0 || texels.size.height <= 0 || quad.size.width <= 0 ||
        quad.size.height <= 0) {
        return;
    }
    const int texW = texture.getPixelsWide();
    const int texH = texture.getPixelsHigh();
    const int x = static_cast<int>(std::lround(texels.origin.x));
    const int y = static_cast<int>(std::lround(texels.origin.y));
    const int w = std::max(1, static_cast<int>(std::lround(texels.size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(texels.size.height)));
    if (x == 0 && y == 0 && w == texW && h == texH) {
        drawView(texture.pixmanImage(), w, h, texture, quad, nodeToTarget, style);
        pixman_image_set_transform(texture.pixmanImage(), nullptr);
        pixman_image_set_repeat(texture.pixmanImage(), PIXMAN_REPEAT_NONE);
        return;
    }
    if (x >= 0 && y >= 0 && x + w <= texW && y + h <= texH) {
        // A view of the rectangle sharing the texture's pixels, so filtering
        // never reaches its neighbours in a sheet.
        uint32_t* origin = texture.bits() + static_cast<size_t>(y) * (texture.stride() / 4) + x;
        pixman_image_t* view = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, origin, texture.stride());
        drawView(view, w, h, texture, quad, nodeToTarget, style);
        pixman_image_unref(view);
        return;
    }
    // A rectangle reaching beyond the picture repeats it: tile it once into a
    // picture of the rectangle's size, then draw that.
    pixman_image_t* tiled = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    pixman_image_set_repeat(texture.pixmanImage(), PIXMAN_REPEAT_NORMAL);
    const int startX = ((x % texW) + texW) % texW;
    const int startY = ((y % texH) + texH) % texH;
    pixman_image_composite32(PIXMAN_OP_SRC, texture.pixmanImage(), nullptr, tiled, startX, startY, 0, 0, 0, 0,
                             w, h);
    pixman_image_set_repeat(texture.pixmanImage(), PIXMAN_REPEAT_NONE);
    drawView(tiled, w, h, texture, quad, nodeToTarget, style);
    pixman_image_unref(tiled);
}

void Renderer::drawView(pixman_image_t* view, int viewWidth, int viewHeight, const Texture& texture,
                        const Rect& quad, const AffineTransform& nodeToTarget, const DrawStyle& style) {
    const TextureFilter filter = texture.getFilter();
    // Texel space (rows down) onto the quad (y up), then to target pixels.
    const AffineTransform texelToNode{
        quad.size.width / viewWidth,     0, 0, -quad.size.height / viewHeight, quad.origin.x,
        quad.origin.y + quad.size.height};
    AffineTransform m = texelToNode.then(nodeToTarget).then(_targetToPixels);
    const bool wholeTexels = isUnitOrZero(m.a) && isUnitOrZero(m.b) && isUnitOrZero(m.c) &&
                             isUnitOrZero(m.d) && std::fabs(m.a * m.d - m.b * m.c) > 0.5f;
    if (wholeTexels) {
        // Unscaled pictures, mirrored or turned by right angles at most, land
        // on whole pixels: crisp, one texel per pixel, and no filtering needed.
        m = {std::round(m.a), std::round(m.b),  std::round(m.c),
             std::round(m.d), std::round(m.tx), std::round(m.ty)};
    }
    const Rect texelRect(0, 0, static_cast<float>(viewWidth), static_cast<float>(viewHeight));
    PixelQuad corners{{m.apply({0, 0}), m.apply({texelRect.maxX(), 0}),
                       m.apply({texelRect.maxX(), texelRect.maxY()}), m.apply({0, texelRect.maxY()})}};
    const bool axisAligned = isAxisAligned(m);
    const PixelBox box = pixelsOf(m.applyToRect(texelRect), axisAligned).intersected(bounds());
    if (box.empty()) {
        return;
    }
    const bool plainCopy =
        m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && nearInteger(m.tx) && nearInteger(m.ty);
    SourceOffset offset;
    if (plainCopy) {
        // Whole-pixel placement: no transform, so pixman takes its copy paths.
        offset = {-static_cast<int>(std::lround(m.tx)), -static_cast<int>(std::lround(m.ty))};
        pixman_image_set_transform(view, nullptr);
        pixman_image_set_filter(view, PIXMAN_FILTER_NEAREST, nullptr, 0);
    } else {
        const pixman_transform_t transform = inversePixmanTransform(m);
        pixman_image_set_transform(view, &transform);
        const bool nearest = filter == TextureFilter::Nearest || wholeTexels;
        pixman_image_set_filter(view, nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    pixman_image_set_repeat(view, axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_image_t* tint = createTintMask(style);
    const bool styled = tint != nullptr;
    pixman_image_t* resampled = tint && !plainCopy ? createResampled(view, box) : nullptr;
    if (resampled) {
        view = resampled;
        offset = {-box.x0, -box.y0};
    }
    pixman_image_t* tinted = nullptr;
    if (tint && !(style.color == Color3B::white())) {
        // Under a blend, a per-channel mask would also scale how much of the
        // destination each channel lets through; the colour goes into the
        // picture first, so the picture covers by its own alpha.
        tinted = createMasked(view, tint, box, offset.dx, offset.dy);
        if (tinted) {
            pixman_image_unref(tint);
            tint = nullptr;
            view = tinted;
            offset = {-box.x0, -box.y0};
        }
    }
    if (!styled && axisAligned && texture.isOpaque() && pixmanOperatorFor(style.blend) == PIXMAN_OP_OVER) {
        // Opaque over anything is a copy, and copying is much cheaper.
        markDrawn(box);
        pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, target()->pixmanImage(), box.x0 + offset.dx,
                                 box.y0 + offset.dy, 0, 0, box.x0, box.y0, box.width(), box.height());
    } else {
        composite(view, tint, offset, box, corners, axisAligned, true, style.blend);
    }
    if (tint) {
        pixman_image_unref(tint);
    }
    if (resampled) {
        pixman_image_unref(resampled);
    }
    if (tinted) {
        pixman_image_unref(tinted);
    }
}

void Renderer::fillRect(const Rect& rect, const AffineTransform& nodeToTarget, const DrawStyle& style) {
    if (!target() || rect.size.width <= 0 || rect.size.height <= 0) {
        return;
    }
    const AffineTransform m = nodeToTarget.then(_targetToPixels);
    PixelQuad corners{{m.apply({rect.minX(), rect.minY()}), m.apply({rect.maxX(), rect.minY()}),
                       m.apply({rect.maxX(), rect.maxY()}), m.apply({rect.minX(), rect.maxY()})}};
    const bool axisAligned = isAxisAligned(m);
    const PixelBox box = pixelsOf(m.applyToRect(rect), axisAligned).intersected(bounds());
    if (box.empty()) {
        return;
    }
    const Color3B c = style.color;
    pixman_image_t* solid = createSolid(scaled(c.r, style.opacity), scaled(c.g, style.opacity),
                                        scaled(c.b, style.opacity), style.opacity);
    composite(solid, nullptr, {}, box, corners, axisAligned, false, style.blend);
    pixman_image_unref(solid);
}

void Renderer::composite(pixman_image_t* source, pixman_image_t* tint, SourceOffset offset,
                         const PixelBox& box, const PixelQuad& quad, bool axisAligned, bool sourceBounded,
                         const BlendFunc& blend) {
    markDrawn(box);
    pixman_image_t* destination = target()->pixmanImage();
    const std::optional<pixman_op_t> op = pixmanOperatorFor(blend);
    if (!op) {
        compositeGeneric(source, tint, offset, box, quad, axisAligned, blend);
        return;
    }
    if (axisAligned || sourceBounded) {
        pixman_image_composite32(*op, source, tint, destination, box.x0 + offset.dx, box.y0 + offset.dy, 0, 0,
                                 box.x0, box.y0, box.width(), box.height());
        return;
    }
    pixman_image_t* coverage = createCoverage(quad.corners, box);
    pixman_image_composite32(*op, source, coverage, destination, box.x0 + offset.dx, box.y0 + offset.dy, 0, 0,
                             box.x0, box.y0, box.width(), box.height());
    pixman_image_unref(coverage);
}

void Renderer::compositeGeneric(pixman_image_t* source, pixman_image_t* tint, SourceOffset offset,
                                const PixelBox& box, const PixelQuad& quad, bool axisAligned,
                                const BlendFunc& blend) {
    // Blends pixman cannot express exactly: draw the source into a layer of
    // the box, then run the blend equation per pixel where the quad covers.
    const int w = box.width();
    const int h = box.height();
    pixman_image_t* layer = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, source, tint, layer, box.x0 + offset.dx, box.y0 + offset.dy, 0, 0,
                             0, 0, w, h);
    pixman_image_t* coverage = axisAligned ? nullptr : createCoverage(quad.corners, box);
    const uint32_t* layerBits = pixman_image_get_data(layer);
    const int layerStride = pixman_image_get_stride(layer) / 4;
    const uint8_t* coverageBits =
        coverage ? reinterpret_cast<uint8_t*>(pixman_image_get_data(coverage)) : nullptr;
    const int coverageStride = coverage ? pixman_image_get_stride(coverage) : 0;
    Texture* t = target();
    const int targetStride = t->stride() / 4;
    for (int row = 0; row < h; ++row) {
        uint32_t* out = t->bits() + static_cast<size_t>(box.y0 + row) * targetStride + box.x0;
        const uint32_t* in = layerBits + static_cast<size_t>(row) * layerStride;
        for (int col = 0; col < w; ++col) {
            const unsigned cover = coverageBits ? coverageBits[row * coverageStride + col] : 255;
            if (cover == 0) {
                continue;
            }
            const uint32_t blended = blendPixel(in[col], out[col], blend);
            if (cover == 255) {
                out[col] = blended;
                continue;
            }
            uint32_t mixed = 0;
            for (int shift = 0; shift <= 24; shift += 8) {
                const unsigned d = (out[col] >> shift) & 0xff;
                const unsigned b = (blended >> shift) & 0xff;
                mixed |= ((b * cover + d * (255 - cover) + 127) / 255) << shift;
            }
            out[col] = mixed;
        }
    }
    if (coverage) {
        pixman_image_unref(coverage);
    }
    pixman_image_unref(layer);
}

void Renderer::pushLayer() {
    const Texture* t = target();
    RefPtr<Texture> layer = t ? Texture::createEmpty(t->getPixelsWide(), t->getPixelsHigh()) : nullptr;
    _stack.push_back({layer, {}});
}

Renderer::Layer Renderer::popLayer() {
    if (_stack.size() <= 1) {
        return {};
    }
    Layer layer{_stack.back().texture, _stack.back().drawn};
    _stack.pop_back();
    return layer;
}

void Renderer::drawThroughStencil(const Layer& content, const Layer& stencil, float alphaThreshold,
                                  uint8_t opacity) {
    if (!target() || !content.texture || !stencil.texture || opacity == 0) {
        return;
    }
    const PixelBox box = content.drawn.intersected(stencil.drawn).intersected(bounds());
    if (box.empty()) {
        return;
    }
    // The stencil test: alpha strictly above the threshold lets the content through.
    const unsigned limit = static_cast<unsigned>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f + 0.5f);
    // A threshold of 1 means no alpha test: anything drawn in the stencil counts.
    const unsigned threshold = limit >= 255 ? 0 : limit;
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, box.width(), box.height(), nullptr, 0);
    uint8_t* maskBits = reinterpret_cast<uint8_t*>(pixman_image_get_data(mask));
    const int maskStride = pixman_image_get_stride(mask);
    const int stencilStride = stencil.texture->stride() / 4;
    for (int row = 0; row < box.height(); ++row) {
        const uint32_t* in =
            stencil.texture->bits() + static_cast<size_t>(box.y0 + row) * stencilStride + box.x0;
        uint8_t* out = maskBits + static_cast<size_t>(row) * maskStride;
        for (int col = 0; col < box.width(); ++col) {
            out[col] = (in[col] >> 24) > threshold ? opacity : 0;
        }
    }
    markDrawn(box);
    pixman_image_composite32(PIXMAN_OP_OVER, content.texture->pixmanImage(), mask, target()->pixmanImage(),
                             box.x0, box.y0, 0, 0, box.x0, box.y0, box.width(), box.height());
    pixman_image_unref(mask);
}

} // namespace engine
