#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// The text a widget shows: a label that is not in the tree, drawn centred in
// a box of the widget with the widget's displayed opacity and colour.
class WidgetLabel {
public:
    WidgetLabel();
    WidgetLabel(const WidgetLabel& other);
    WidgetLabel& operator=(const WidgetLabel& other);

    Label& label() { return *_label; }
    const Label& label() const { return *_label; }
    void draw(Renderer& renderer, const Rect& box, const AffineTransform& nodeToTarget,
              const DrawStyle& style);

private:
    RefPtr<Label> _label;
};

// Draws `node`, which is not in the tree, centred in `box` of a widget,
// with the widget's style.
void drawCentredIn(Node& node, Renderer& renderer, const Rect& box, const AffineTransform& nodeToTarget,
                   const DrawStyle& style);

} // namespace engine::ui
