/*
 * Builds on the plain layer's setup, then splits a four-part colour into the node's colour and
 * opacity. The default is a transparent, window-sized layer.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return initAndAutorelease(new LayerColor());
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    // A layer that fails here isn't in the autorelease pool yet, so it is deleted directly.
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    return initWithColor({0, 0, 0, 0}, 0, 0);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    const Size window = Director::getInstance()->getWinSize();
    // Each side falls back separately: 200 by 0 in a 1280x720 window gives 200x720.
    setContentSize({width > 0 ? width : window.width, height > 0 ? height : window.height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

} // namespace engine
