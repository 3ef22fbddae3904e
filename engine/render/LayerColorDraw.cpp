/*
 * Fills the node's content box with its displayed colour and opacity, blended as premultiplied
 * alpha.
 */
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace engine {

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    renderer.fillRect(Rect(Vec2(), getContentSize()), nodeToTarget,
                      {getDisplayedOpacity(), getDisplayedColor(), BlendFunc::alphaPremultiplied()});
}

} // namespace engine
