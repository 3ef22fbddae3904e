#pragma once

#include "engine/ui/WidgetPicture.h"

namespace engine::ui {

// A label drawn from a strip of equal glyph cells (digits, say): the cell
// for character c is number (c - startChar), left to right. Characters
// outside the strip leave a gap.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                             float itemHeight, char startChar);

    void setProperty(const std::string& text, const std::string& charMapFile, float itemWidth,
                     float itemHeight, char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    TextAtlas() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    bool init() override;
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    std::string _text;
    WidgetPicture _charMap;
    float _itemWidth = 0;
    float _itemHeight = 0;
    char _startChar = '0';
};

} // namespace engine::ui
