/*
 * Fills a widget's content rectangle with one colour, and draws nothing until a background is
 * switched on.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

Panel* Panel::create() {
    return createObject<Panel>();
}

// Also switches the background on, so a colour set after setBackgroundEnabled(false) makes it show
// again.
void Panel::setBackgroundColor(const Color3B& color) {
    _backgroundColor = color;
    _backgroundEnabled = true;
}

void Panel::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_backgroundEnabled || _backgroundOpacity == 0) {
        return;
    }
    DrawStyle style;
    style.color = _backgroundColor;
    // Multiplies the two opacities as fractions of 255, rounding down: 128 and 128 give 16384 /
    // 255 = 64.
    style.opacity = static_cast<uint8_t>(_backgroundOpacity * getDisplayedOpacity() / 255);
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToTarget, style);
}

void Panel::copySpecialProperties(const Widget* model) {
    if (const auto* panel = dynamic_cast<const Panel*>(model)) {
        _backgroundEnabled = panel->_backgroundEnabled;
        _backgroundColor = panel->_backgroundColor;
        _backgroundOpacity = panel->_backgroundOpacity;
    }
}

} // namespace engine::ui
