#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLabel.h"

namespace engine::ui {

// A UTF-8 text label. With a text area of its own the text wraps inside that
// box and is aligned in it; otherwise the widget is as big as its one line.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _text.label().getString(); }
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return _text.label().getFontFile(); }
    void setFontSize(float size);
    float getFontSize() const { return _text.label().getFontSize(); }
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment align);
    TextHAlignment getTextHorizontalAlignment() const { return _text.label().getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment align);
    TextVAlignment getTextVerticalAlignment() const { return _text.label().getVerticalAlignment(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    Text() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    bool init() override;
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void fitText();

    WidgetLabel _text;
    bool _fixedArea = false;
};

} // namespace engine::ui
