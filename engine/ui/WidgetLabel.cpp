/*
 * Owns an off-tree label for a widget and draws it, or another detached node, centred in a box.
 * Copying transfers the settings into the copy's own label, so two wrappers do not share one.
 */
#include "engine/ui/WidgetLabel.h"

namespace engine::ui {

WidgetLabel::WidgetLabel() : _label(Label::create()) {}

// Delegates first, so that a label exists for the assignment to write into.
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
    if (!_label->getString().empty()) {
        drawCentredIn(*_label, renderer, box, nodeToTarget, style);
    }
}

void drawCentredIn(Node& node, Renderer& renderer, const Rect& box, const AffineTransform& nodeToTarget,
                   const DrawStyle& style) {
    // Overwritten at each draw, because a node outside the tree inherits nothing from the widget.
    // Centring relies on the node's anchor being its middle: a box of 100 by 40 at the origin puts
    // it at (50, 20).
    node.setPosition(box.midX(), box.midY());
    node.setOpacity(style.opacity);
    node.setColor(style.color);
    node.visit(renderer, nodeToTarget);
}

} // namespace engine::ui
