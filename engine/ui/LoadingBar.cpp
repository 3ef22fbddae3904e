/*
 * Draws a horizontal slice of one picture in proportion to a percentage. Loading a picture also
 * takes over its size as the content size; a later resize stretches the slice, since draw scales
 * the source width and the target width by the same fraction. Percentage, direction and size are
 * read at each draw, so changing them needs no further call.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return createObject<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    _picture.load(name, type);
    // A picture that could not be loaded leaves the widget at its previous size.
    if (!_picture.empty()) {
        setContentSize(_picture.size());
    }
}

void LoadingBar::setPercent(float percent) {
    _percent = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (_picture.empty() || _percent <= 0) {
        return;
    }
    const Size& size = getContentSize();
    const float fraction = _percent / 100;
    const Rect& full = _picture.texels();
    const float shownTexels = full.size.width * fraction;
    const float shownWidth = size.width * fraction;
    Rect texels = full;
    texels.size.width = shownTexels;
    Rect quad(0, 0, shownWidth, size.height);
    // Filling from the right keeps the right-hand part of both rectangles: at 25 percent, a
    // 200-texel picture drawn 100 wide is read from 150 texels past its left edge and placed at x
    // = 75, 25 wide.
    if (_direction == Direction::Right) {
        texels.origin.x = full.maxX() - shownTexels;
        quad.origin.x = size.width - shownWidth;
    }
    _picture.drawPart(renderer, texels, quad, nodeToTarget, widgetDrawStyle(*this, isGreyed()));
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    if (const auto* bar = dynamic_cast<const LoadingBar*>(model)) {
        Size size = getContentSize();
        _picture = bar->_picture;
        _percent = bar->_percent;
        _direction = bar->_direction;
        setContentSize(size);
    }
}

} // namespace engine::ui
