/*
 * Turns a name into a sprite frame and draws it for widgets. Both sources end as a frame, a
 * texture with a rectangle in it, so sizing and drawing need not know where the picture came from.
 * Without a frame the size is the default one and the draw methods do nothing.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

void WidgetPicture::load(const std::string& name, TextureResType type) {
    _name = name;
    _type = type;
    // Cleared before the lookup, so a failed load does not go on showing the previous picture; the
    // requested name and type are kept.
    _frame.reset();
    if (name.empty()) {
        return;
    }
    if (type == TextureResType::Plist) {
        _frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!_frame) {
            logWarning("widget picture: no sprite frame named '%s'", name.c_str());
        }
        return;
    }
    if (Texture* texture = TextureCache::getInstance()->addImage(name)) {
        // The frame covers the whole image: a 64 by 32 texture gets a 64 by 32 rectangle.
        _frame = SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize()));
    }
}

Size WidgetPicture::size() const {
    return _frame ? _frame->getRect().size : Size();
}

void WidgetPicture::draw(Renderer& renderer, const Rect& quad, const AffineTransform& nodeToTarget,
                         const DrawStyle& style) const {
    if (_frame) {
        renderer.drawTexture(*_frame->getTexture(), _frame->getRect(), quad, nodeToTarget, style);
    }
}

// The part is given in the texture's coordinates, not relative to the frame, so callers start from
// texels().
void WidgetPicture::drawPart(Renderer& renderer, const Rect& texels, const Rect& quad,
                             const AffineTransform& nodeToTarget, const DrawStyle& style) const {
    if (_frame) {
        renderer.drawTexture(*_frame->getTexture(), texels, quad, nodeToTarget, style);
    }
}

DrawStyle widgetDrawStyle(const Node& node, bool greyed) {
    DrawStyle style;
    style.opacity = node.getDisplayedOpacity();
    style.color = node.getDisplayedColor();
    if (greyed) {
        // Integer halving rounds down, so 255 becomes 127; the opacity is left alone.
        style.color = {static_cast<uint8_t>(style.color.r / 2), static_cast<uint8_t>(style.color.g / 2),
                       static_cast<uint8_t>(style.color.b / 2)};
    }
    return style;
}

} // namespace engine::ui
