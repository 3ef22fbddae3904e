#include "engine/ui/WidgetLabel.h"

namespace engine::ui {

WidgetLabel::WidgetLabel() : _label(Label::create()) {}

WidgetLabel::WidgetLabel(const WidgetLabel& other) : WidgetLabel() {
    *this = other;
}

WidgetLabel& WidgetLabel::operator=(const WidgetLabel& other) {
    const Label& from = *other._label;
    _label->setFontFile(from.getFontFile());
    _label->setFontSize(from.getFontSize());
    _label->setDimensions(from.getDimensions().width, from.getDimensions().height);
    _label->setAlignment(from.getHorizontalAlignment(), from.getVerticalAlignment());
    _label->setTextColor(from.getTextColor());
    _label->setString(from.getString());
    return *this;
}

void WidgetLabel::draw(Renderer& renderer, const Rect& box, const AffineTransform& nodeToTarget,
                       const DrawStyle& style) {
    if (_label->getString().empty()) {
        return;
    }
    _label->setPosition(box.midX(), box.midY());
    _label->setOpacity(style.opacity);
    _label->setColor(style.color);
    _label->visit(renderer, nodeToTarget);
}

} // namespace engine::ui
