#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// A container widget. With a solid background it fills its content
// rectangle with the background colour at the background opacity, which is
// separate from the node's own opacity (both apply).
class Panel : public Widget {
public:
    static Panel* create();

    void setBackgroundColor(const Color3B& color);
    const Color3B& getBackgroundColor() const { return _backgroundColor; }
    void setBackgroundOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }
    uint8_t getBackgroundOpacity() const { return _backgroundOpacity; }
    void setBackgroundEnabled(bool enabled) { _backgroundEnabled = enabled; }
    bool isBackgroundEnabled() const { return _backgroundEnabled; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    Panel() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    Widget* createCloneInstance() const override { return Panel::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    bool _backgroundEnabled = false;
    Color3B _backgroundColor = Color3B::white();
    uint8_t _backgroundOpacity = 255;
};

} // namespace engine::ui
