#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour. The colour's alpha becomes the layer's
// opacity. Its picture is drawn by the render module.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    // A zero width or height means the window's.
    static LayerColor* create(const Color4B& color, float width = 0, float height = 0);
    bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    LayerColor() = default;
};

} // namespace engine
