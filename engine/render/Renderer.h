#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/DrawStyle.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Texture.h"

namespace engine {

class BandPool;

// Draws premultiplied pictures into a texture with pixman. Node transforms
// end in "target space" (origin bottom-left, y up); targetToPixels maps that
// space to the texture's pixels (rows from the top). Layers pushed on top of
// the target collect drawing for clipping; they share its mapping.
//
// An immediate renderer changes the pixels by the time each call returns
// (a layer's once it is popped). A deferred one records the frame and draws
// it on flush(), in horizontal bands on worker threads; the pixels are the
// same either way.
class Renderer {
public:
    enum class Mode { Immediate, Deferred };
    Renderer(Texture* target, const AffineTransform& targetToPixels, Mode mode = Mode::Immediate);
    ~Renderer(); // flushes what is left
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Design space (y up) into a frame, scaled to fit whole with bars on the
    // sides that do not fill ("show all").
    static AffineTransform showAll(Size design, int frameWidth, int frameHeight);
    // Texture pixel space with y up into rows from the top.
    static AffineTransform flipRows(int height);

    // The texture drawn into now (null while a layer records).
    Texture* target() const { return _stack.back().surface->texture.get(); }
    const AffineTransform& targetToPixels() const { return _targetToPixels; }

    // Draws the texels (rows from the top of `texture`) stretched over `quad`
    // of node space. Texels beyond the texture repeat the picture.
    void drawTexture(const Texture& texture, const Rect& texels, const Rect& quad,
                     const AffineTransform& nodeToTarget, const DrawStyle& style);
    // Sets every pixel of the target to the (straight) colour.
    void clearTarget(Color4B color);
    // Fills `rect` of node space with the style's colour and opacity.
    void fillRect(const Rect& rect, const AffineTransform& nodeToTarget, const DrawStyle& style);

    // Everything drawn until popLayer() goes into a fresh transparent layer,
    // as big as what is drawn into it (within `within`, target pixels). Only
    // the `drawn` pixels of its texture are the layer's: a layer of one plain
    // picture is that picture's own texture, read where it lies.
    void pushLayer();
    void pushLayer(const PixelBox& within);
    struct Layer {
        RefPtr<Texture> texture; // its texel (0, 0) is target pixel (surface->x0, surface->y0)
        PixelBox drawn;          // pixels touched while the layer was on top
        std::shared_ptr<DrawSurface> surface;
    };
    Layer popLayer();
    // Draws `content` over the target where the stencil's alpha is above
    // alphaThreshold (0..1; at 0 any alpha above 0 passes), scaled by opacity.
    void drawThroughStencil(const Layer& content, const Layer& stencil, float alphaThreshold,
                            uint8_t opacity);

    // Draws what was recorded, on the pool's threads when given one.
    void flush(BandPool* pool = nullptr);

private:
    struct Level {
        std::shared_ptr<DrawSurface> surface;
        PixelBox bounds; // where drawing may land
        PixelBox drawn;
        size_t firstCommand = 0;
    };
    struct Picture {
        TextureFilter filter;
        bool opaque;
    };
    void recordView(const Texture& texture, const PixelBox& texels, const Picture& picture, const Rect& quad,
                    const AffineTransform& nodeToTarget, const DrawStyle& style);
    void record(DrawCommand command, const PixelBox& box);
    void drawIfImmediate();
    bool readInPlace(const Level& level);
    void startTransparent(const Level& level);

    AffineTransform _targetToPixels;
    Mode _mode;
    std::vector<Level> _stack;
    std::vector<DrawCommand> _commands;
    std::vector<std::shared_ptr<DrawSurface>> _layers; // given pictures when popped
};

} // namespace engine
