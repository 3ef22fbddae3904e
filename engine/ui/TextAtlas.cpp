#include "engine/ui/TextAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
    return createObject<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, float itemWidth,
                             float itemHeight, char startChar) {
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

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, float itemWidth,
                            float itemHeight, char startChar) {
    _charMap.load(charMapFile, TextureResType::Local);
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    setContentSize(Size(_itemWidth * static_cast<float>(text.size()), _itemHeight));
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (_charMap.empty() || _itemWidth <= 0 || _itemHeight <= 0) {
        return;
    }
    const Rect& strip = _charMap.texels();
    const int cells = static_cast<int>(strip.size.width / _itemWidth);
    const DrawStyle style = widgetDrawStyle(*this, isGreyed());
    for (size_t i = 0; i < _text.size(); ++i) {
        const int cell = static_cast<unsigned char>(_text[i]) - static_cast<unsigned char>(_startChar);
        if (cell < 0 || cell >= cells) {
            continue;
        }
        const Rect texels(strip.minX() + static_cast<float>(cell) * _itemWidth, strip.minY(), _itemWidth,
                          _itemHeight);
        const Rect quad(static_cast<float>(i) * _itemWidth, 0, _itemWidth, _itemHeight);
        _charMap.drawPart(renderer, texels, quad, nodeToTarget, style);
    }
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    if (const auto* atlas = dynamic_cast<const TextAtlas*>(model)) {
        _charMap = atlas->_charMap;
        _itemWidth = atlas->_itemWidth;
        _itemHeight = atlas->_itemHeight;
        _startChar = atlas->_startChar;
        _text = atlas->_text;
    }
}

} // namespace engine::ui
