#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawStyle.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws premultiplied pictures into a texture with pixman. Node transforms
// end in "target space" (origin bottom-left, y up); targetToPixels maps that
// space to the texture's pixels (rows from the top). Layers pushed on top of
// the target collect drawing for clipping; they share its mapping.
class Renderer {
public:
    Renderer(Texture* target, const AffineTransform& targetToPixels);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Design space (y up) into a frame, scaled to fit whole with bars on the
    // sides that do not fill ("show all").
    static AffineTransform showAll(Size design, int frameWidth, int frameHeight);
    // Texture pixel space with y up into rows from the top.
    static AffineTransform flipRows(int height);

    Texture* target() const { return _stack.back().texture.get(); }
    const AffineTransform& targetToPixels() const { return _targetToPixels; }

    // Draws the texels (rows from the top of `texture`) stretched over `quad`
    // of node space. Texels beyond the texture repeat the picture.
    void drawTexture(const Texture& texture, const Rect& texels, const Rect& quad,
                     const AffineTransform& nodeToTarget, const DrawStyle& style);
    // Fills `rect` of node space with the style's colour and opacity.
    void fillRect(const Rect& rect, const AffineTransform& nodeToTarget, const DrawStyle& style);

    // Everything drawn until popLayer() goes into a fresh transparent layer.
    void pushLayer();
    struct Layer {
        RefPtr<Texture> texture;
        PixelBox drawn; // pixels touched while the layer was on top
    };
    Layer popLayer();
    // Draws `content` over the target where the stencil's alpha is above
    // alphaThreshold (0..1; at 0 any alpha above 0 passes), scaled by opacity.
    void drawThroughStencil(const Layer& content, const Layer& stencil, float alphaThreshold,
                            uint8_t opacity);

private:
    struct Target {
        RefPtr<Texture> texture;
        PixelBox drawn;
    };
    struct PixelQuad {
        Vec2 corners[4];
    };
    struct SourceOffset {
        int dx = 0, dy = 0;
    };
    void drawView(pixman_image_t* view, int viewWidth, int viewHeight, const Texture& texture,
                  const Rect& quad, const AffineTransform& nodeToTarget, const DrawStyle& style);
    void composite(pixman_image_t* source, pixman_image_t* tint, SourceOffset offset, const PixelBox& box,
                   const PixelQuad& quad, bool axisAligned, bool sourceBounded, const BlendFunc& blend);
    void compositeGeneric(pixman_image_t* source, pixman_image_t* tint, SourceOffset offset,
                          const PixelBox& box, const PixelQuad& quad, bool axisAligned,
                          const BlendFunc& blend);
    PixelBox bounds() const;
    void markDrawn(const PixelBox& box) { _stack.back().drawn = _stack.back().drawn.united(box); }

    AffineTransform _targetToPixels;
    std::vector<Target> _stack;
};

} // namespace engine
