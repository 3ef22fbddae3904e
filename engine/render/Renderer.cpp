#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/render/BandPool.h"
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
// A pixel coordinate as an int. Numbers far out (absurd positions or scales
// in a file) are held at a distance no target reaches, yet small enough to
// subtract; a NaN draws nothing.
int pixel(float v) {
    constexpr float kFarOut = 1 << 24;
    return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kFarOut, kFarOut));
}

PixelBox pixelsOf(const Rect& area, bool axisAligned) {
    if (axisAligned) {
        return {pixel(std::ceil(area.minX() - 0.5f)), pixel(std::ceil(area.minY() - 0.5f)),
                pixel(std::ceil(area.maxX() - 0.5f)), pixel(std::ceil(area.maxY() - 0.5f))};
    }
    return {pixel(std::floor(area.minX())), pixel(std::floor(area.minY())), pixel(std::ceil(area.maxX())),
            pixel(std::ceil(area.maxY()))};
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

uint8_t scaled(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>((value * by + 127) / 255);
}

// More bands than threads, taken in turn, so a band full of sprites does not
// hold the others up.
constexpr int kBandsPerThread = 3;

// Layer pictures of finished frames, kept for the next ones: a clipping
// node asks for the same boxes frame after frame, and fresh memory of that
// size costs page faults on every frame. Renderers live on the main thread.
class LayerStore {
public:
    RefPtr<Texture> take(int width, int height) {
        for (auto it = _kept.begin(); it != _kept.end(); ++it) {
            // Held by the store alone: no frame still draws from it.
            if ((*it)->getPixelsWide() == width && (*it)->getPixelsHigh() == height &&
                (*it)->referenceCount() == 1) {
                RefPtr<Texture> texture = *it;
                _bytes -= bytesOf(*texture);
                _kept.erase(it);
                return texture; // cleared by the frame's first command into it
            }
        }
        return Texture::createEmpty(width, height);
    }
    void give(RefPtr<Texture> texture) {
        const size_t bytes = bytesOf(*texture);
        while (!_kept.empty() && _bytes + bytes > kMaxBytes) {
            _bytes -= bytesOf(*_kept.front());
            _kept.erase(_kept.begin());
        }
        if (bytes <= kMaxBytes) {
            _bytes += bytes;
            _kept.push_back(std::move(texture));
        }
    }

private:
    static constexpr size_t kMaxBytes = 64u << 20;
    static size_t bytesOf(const Texture& t) {
        return static_cast<size_t>(t.getPixelsWide()) * t.getPixelsHigh() * 4;
    }
    std::vector<RefPtr<Texture>> _kept;
    size_t _bytes = 0;
};

LayerStore& layerStore() {
    static thread_local LayerStore store;
    return store;
}

} // namespace

Renderer::Renderer(Texture* target, const AffineTransform& targetToPixels, Mode mode)
    : _targetToPixels(targetToPixels), _mode(mode) {
    auto surface = std::make_shared<DrawSurface>();
    surface->texture = target;
    PixelBox bounds;
    if (target) {
        target->markDrawnInto();
        bounds = {0, 0, target->getPixelsWide(), target->getPixelsHigh()};
    }
    _stack.push_back({surface, bounds, {}});
}

Renderer::~Renderer() {
    flush();
    // Layers go back for the next frames, to be taken again once nothing
    // else holds them.
    for (const std::shared_ptr<DrawSurface>& surface : _layers) {
        if (surface->texture) {
            layerStore().give(surface->texture);
        }
    }
}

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

void Renderer::drawTexture(const Texture& texture, const Rect& texels, const Rect& quad,
                           const AffineTransform& nodeToTarget, const DrawStyle& style) {
    if (_stack.back().bounds.empty() || texels.size.width <= 0 || texels.size.height <= 0 ||
        quad.size.width <= 0 || quad.size.height <= 0) {
        return;
    }
    const int texW = texture.getPixelsWide();
    const int texH = texture.getPixelsHigh();
    const int x = static_cast<int>(std::lround(texels.origin.x));
    const int y = static_cast<int>(std::lround(texels.origin.y));
    const int w = std::max(1, static_cast<int>(std::lround(texels.size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(texels.size.height)));
    const Picture picture{texture.getFilter(), texture.isOpaque()};
    if (x >= 0 && y >= 0 && x + w <= texW && y + h <= texH) {
        // A view of the rectangle sharing the texture's pixels, so filtering
        // never reaches its neighbours in a sheet.
        recordView(texture, {x, y, x + w, y + h}, picture, quad, nodeToTarget, style);
        return;
    }
    // A rectangle reaching beyond the picture repeats it: tile it once into a
    // picture of the rectangle's size, then draw that.
    RefPtr<Texture> tiled = Texture::createEmpty(w, h);
    if (!tiled) {
        return;
    }
    pixman_image_t* repeating =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, texW, texH, texture.bits(), texture.stride());
    pixman_image_set_repeat(repeating, PIXMAN_REPEAT_NORMAL);
    const int startX = ((x % texW) + texW) % texW;
    const int startY = ((y % texH) + texH) % texH;
    pixman_image_composite32(PIXMAN_OP_SRC, repeating, nullptr, tiled->pixmanImage(), startX, startY, 0, 0, 0,
                             0, w, h);
    pixman_image_unref(repeating);
    recordView(*tiled, {0, 0, w, h}, picture, quad, nodeToTarget, style);
}

void Renderer::recordView(const Texture& texture, const PixelBox& texels, const Picture& picture,
                          const Rect& quad, const AffineTransform& nodeToTarget, const DrawStyle& style) {
    const int viewWidth = texels.width();
    const int viewHeight = texels.height();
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
    PictureDraw d;
    d.quad = {{m.apply({0, 0}), m.apply({texelRect.maxX(), 0}), m.apply({texelRect.maxX(), texelRect.maxY()}),
               m.apply({0, texelRect.maxY()})}};
    d.axisAligned = isAxisAligned(m);
    const PixelBox box = pixelsOf(m.applyToRect(texelRect), d.axisAligned).intersected(_stack.back().bounds);
    if (box.empty()) {
        return;
    }
    const bool plainCopy =
        m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && nearInteger(m.tx) && nearInteger(m.ty);
    if (plainCopy) {
        // Whole-pixel placement: no transform, so pixman takes its copy paths.
        d.sourceDx = -static_cast<int>(std::lround(m.tx));
        d.sourceDy = -static_cast<int>(std::lround(m.ty));
    } else {
        d.transformed = true;
        d.transform = inversePixmanTransform(m);
        const bool nearest = picture.filter == TextureFilter::Nearest || wholeTexels;
        d.filter = nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR;
    }
    d.repeat = d.axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE;
    d.texture = const_cast<Texture*>(&texture);
    d.texels = texels;
    d.opacity = style.opacity;
    d.color = style.color;
    d.blend = style.blend;
    const bool tinted = style.opacity != 255 || !(style.color == Color3B::white());
    // Opaque over anything is a copy, and copying is much cheaper.
    d.opaqueCopy =
        !tinted && d.axisAligned && picture.opaque && pixmanOperatorFor(style.blend) == PIXMAN_OP_OVER;
    record(std::move(d), box);
}

void Renderer::clearTarget(Color4B c) {
    Level& level = _stack.back();
    if (level.bounds.empty()) {
        return;
    }
    const uint32_t a = c.a;
    ClearDraw d;
    d.pixel =
        a << 24 | ((c.r * a + 127) / 255) << 16 | ((c.g * a + 127) / 255) << 8 | ((c.b * a + 127) / 255);
    record(std::move(d), level.bounds);
}

void Renderer::fillRect(const Rect& rect, const AffineTransform& nodeToTarget, const DrawStyle& style) {
    if (_stack.back().bounds.empty() || rect.size.width <= 0 || rect.size.height <= 0) {
        return;
    }
    const AffineTransform m = nodeToTarget.then(_targetToPixels);
    FillDraw d;
    d.quad = {{m.apply({rect.minX(), rect.minY()}), m.apply({rect.maxX(), rect.minY()}),
               m.apply({rect.maxX(), rect.maxY()}), m.apply({rect.minX(), rect.maxY()})}};
    d.axisAligned = isAxisAligned(m);
    const PixelBox box = pixelsOf(m.applyToRect(rect), d.axisAligned).intersected(_stack.back().bounds);
    if (box.empty()) {
        return;
    }
    const Color3B c = style.color;
    d.r = scaled(c.r, style.opacity);
    d.g = scaled(c.g, style.opacity);
    d.b = scaled(c.b, style.opacity);
    d.a = style.opacity;
    d.blend = style.blend;
    record(std::move(d), box);
}

void Renderer::record(DrawCommand command, const PixelBox& box) {
    Level& level = _stack.back();
    level.drawn = level.drawn.united(box);
    std::visit(
        [&](auto& draw) {
            draw.target = level.surface;
            draw.box = box;
        },
        command);
    _commands.push_back(std::move(command));
    drawIfImmediate();
}

void Renderer::drawIfImmediate() {
    // Layers still recording have no pixels yet; they are drawn once popped.
    if (_mode == Mode::Immediate && _stack.size() == 1) {
        flush();
    }
}

void Renderer::pushLayer() {
    pushLayer(_stack.back().bounds);
}

void Renderer::pushLayer(const PixelBox& within) {
    _stack.push_back(
        {std::make_shared<DrawSurface>(), _stack.back().bounds.intersected(within), {}, _commands.size()});
}

Renderer::Layer Renderer::popLayer() {
    if (_stack.size() <= 1) {
        return {};
    }
    const Level level = _stack.back();
    _stack.pop_back();
    if (!level.drawn.empty() && !readInPlace(level)) {
        level.surface->texture = layerStore().take(level.drawn.width(), level.drawn.height());
        _layers.push_back(level.surface);
        startTransparent(level);
        level.surface->x0 = level.drawn.x0;
        level.surface->y0 = level.drawn.y0;
    }
    drawIfImmediate();
    return {level.surface->texture, level.drawn, level.surface};
}

// A layer holding nothing but one plain picture (untinted, over, on whole
// pixels, unscaled) holds that picture's own pixels: it reads them in the
// picture instead of copying them into a layer picture.
bool Renderer::readInPlace(const Level& level) {
    if (_commands.size() != level.firstCommand + 1) {
        return false;
    }
    const auto* draw = std::get_if<PictureDraw>(&_commands.back());
    // The target drawn from itself changes under the read.
    if (!draw || draw->target != level.surface || draw->texture == _stack.front().surface->texture ||
        draw->transformed || draw->opacity != 255 || !(draw->color == Color3B::white()) ||
        pixmanOperatorFor(draw->blend) != PIXMAN_OP_OVER) {
        return false;
    }
    const PixelBox read{draw->box.x0 + draw->sourceDx, draw->box.y0 + draw->sourceDy,
                        draw->box.x1 + draw->sourceDx, draw->box.y1 + draw->sourceDy};
    if (read.x0 < 0 || read.y0 < 0 || read.x1 > draw->texels.width() || read.y1 > draw->texels.height()) {
        return false; // it would pad the picture's edges
    }
    level.surface->texture = draw->texture;
    level.surface->x0 = -(draw->sourceDx + draw->texels.x0);
    level.surface->y0 = -(draw->sourceDy + draw->texels.y0);
    _commands.pop_back();
    return true;
}

// A layer starts transparent: cleared in the bands just before they draw
// into it, or, when its first draw covers all of it with over, that draw
// copies instead (over transparent pixels gives the source itself).
void Renderer::startTransparent(const Level& level) {
    if (level.firstCommand < _commands.size()) {
        const bool covered = std::visit(
            [&level](auto& draw) {
                using Draw = std::decay_t<decltype(draw)>;
                if constexpr (std::is_same_v<Draw, PictureDraw> || std::is_same_v<Draw, FillDraw>) {
                    if (draw.target == level.surface && draw.box.x0 == level.drawn.x0 &&
                        draw.box.y0 == level.drawn.y0 && draw.box.x1 == level.drawn.x1 &&
                        draw.box.y1 == level.drawn.y1 && pixmanOperatorFor(draw.blend) == PIXMAN_OP_OVER) {
                        draw.ontoClear = true;
                        return true;
                    }
                }
                return false;
            },
            _commands[level.firstCommand]);
        if (covered) {
            return;
        }
    }
    _commands.insert(_commands.begin() + static_cast<std::ptrdiff_t>(level.firstCommand),
                     ClearDraw{level.surface, level.drawn, 0});
}

void Renderer::drawThroughStencil(const Layer& content, const Layer& stencil, float alphaThreshold,
                                  uint8_t opacity) {
    if (!content.surface || !stencil.surface || !content.texture || !stencil.texture || opacity == 0) {
        return;
    }
    const PixelBox box = content.drawn.intersected(stencil.drawn).intersected(_stack.back().bounds);
    if (box.empty()) {
        return;
    }
    // The stencil test: alpha strictly above the threshold lets the content through.
    const unsigned limit = static_cast<unsigned>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f + 0.5f);
    StencilDraw d;
    d.content = content.surface;
    d.stencil = stencil.surface;
    // A threshold of 1 means no alpha test: anything drawn in the stencil counts.
    d.threshold = limit >= 255 ? 0 : limit;
    d.opacity = opacity;
    record(std::move(d), box);
}

void Renderer::flush(BandPool* pool) {
    if (_commands.empty()) {
        return;
    }
    const Texture* base = _stack.front().surface->texture.get();
    const int height = base ? base->getPixelsHigh() : 0;
    if (pool && pool->threadCount() > 1 && height > 1) {
        const int bands = std::min(height, pool->threadCount() * kBandsPerThread);
        pool->run(bands, [this, height, bands](int band) {
            drawBand(_commands, height * band / bands, height * (band + 1) / bands);
        });
    } else {
        drawBand(_commands, 0, height);
    }
    _commands.clear();
}

} // namespace engine
