#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/AtlasLabel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A label drawn from a picture of equal glyph cells (digits, say), read as
// an atlas label reads it: the cell for character c is number
// (c - startChar), left to right, then top to bottom. Characters outside
// the picture leave a gap. Its size is one cell per character.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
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
    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    char _startChar = '0';
    RefPtr<AtlasLabel> _glyphs; // not in the tree; null without a picture
};

} // namespace engine::ui
