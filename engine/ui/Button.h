/*
 * Holds the pictures, title and title colour of a button as plain members that draw paints itself,
 * not as child nodes. The title setters can be called at any time, as their values are read at the
 * next draw. A clone starts as an empty button and is then filled by copySpecialProperties.
 */
#pragma once

#include "engine/ui/WidgetLabel.h"
#include "engine/ui/WidgetPicture.h"

namespace engine::ui {

// A touch-enabled picture with a normal, a pressed and a disabled look and
// an optional title. It shows the pressed look while the finger is on it.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void setTitleText(const std::string& text) { _title.label().setString(text); }
    const std::string& getTitleText() const { return _title.label().getString(); }
    void setTitleFontSize(float size) { _title.label().setFontSize(size); }
    float getTitleFontSize() const { return _title.label().getFontSize(); }
    // Kept here rather than in the label, because draw passes it in the title's draw style.
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    Button() = default;
    // createObject needs this access because the constructor and init are protected.
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    bool init() override;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    const WidgetPicture& currentLook() const;

    WidgetPicture _normal;
    WidgetPicture _pressed;
    WidgetPicture _disabled;
    WidgetLabel _title;
    Color3B _titleColor = Color3B::white();
};

} // namespace engine::ui
