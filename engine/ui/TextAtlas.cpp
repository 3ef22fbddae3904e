/*
 * Shows text from a grid of glyph cells, with an off-tree atlas label doing the drawing.
 * setProperty is the one place where that label is made; setString then updates the text, the
 * label and the size together. The parameters are also kept in fields because cloning rebuilds the
 * label from them instead of sharing it.
 */
#include "engine/ui/TextAtlas.h"

#include <algorithm>

#include "engine/ui/WidgetLabel.h"
#include "engine/ui/WidgetPicture.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
    return createObject<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar) {
    TextAtlas* atlas = create();
    atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return atlas;
}

bool TextAtlas::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, char startChar) {
    _charMapFile = charMapFile;
    // Negative cell sizes count as 0, which keeps the content size from going negative.
    _itemWidth = std::max(0, itemWidth);
    _itemHeight = std::max(0, itemHeight);
    _startChar = startChar;
    // Dropped first, so an empty file name leaves no glyphs of the previous picture; text and size
    // are still set, but nothing is drawn.
    _glyphs.reset();
    if (!charMapFile.empty()) {
        _glyphs = AtlasLabel::create(text, charMapFile, _itemWidth, _itemHeight, startChar);
    }
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    if (_glyphs) {
        _glyphs->setString(text);
    }
    // One cell per byte, in a single row: "1234" with cells of 20 by 30 gives 80 by 30. An empty
    // string has width 0 but keeps the cell height.
    setContentSize(Size(static_cast<float>(_itemWidth) * static_cast<float>(text.size()),
                        static_cast<float>(_itemHeight)));
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (_glyphs) {
        const Size& size = getContentSize();
        drawCentredIn(*_glyphs, renderer, Rect(0, 0, size.width, size.height), nodeToTarget,
                      widgetDrawStyle(*this, isGreyed()));
    }
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    if (const auto* atlas = dynamic_cast<const TextAtlas*>(model)) {
        setProperty(atlas->_text, atlas->_charMapFile, atlas->_itemWidth, atlas->_itemHeight,
                    atlas->_startChar);
    }
}

} // namespace engine::ui
