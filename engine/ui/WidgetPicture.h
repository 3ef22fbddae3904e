#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A picture shown by a widget: an image file or a sheet frame, kept by name
// so that clones and layouts can name it again.
class WidgetPicture {
public:
    // Loads the picture; an empty name clears it; a missing one logs a line
    // and leaves the picture empty.
    void load(const std::string& name, TextureResType type);
    bool empty() const { return !_frame; }
    const std::string& name() const { return _name; }
    TextureResType type() const { return _type; }
    Size size() const;

    // Draws the picture stretched over `quad`, or the part `texels` of it.
    void draw(Renderer& renderer, const Rect& quad, const AffineTransform& nodeToTarget,
              const DrawStyle& style) const;
    void drawPart(Renderer& renderer, const Rect& texels, const Rect& quad,
                  const AffineTransform& nodeToTarget, const DrawStyle& style) const;
    const Rect& texels() const { return _frame->getRect(); }

private:
    std::string _name;
    TextureResType _type = TextureResType::Local;
    RefPtr<SpriteFrame> _frame;
};

// The style a widget draws its pictures with: its displayed opacity and
// colour, halved in brightness when it is not bright.
DrawStyle widgetDrawStyle(const Node& node, bool greyed);

} // namespace engine::ui
