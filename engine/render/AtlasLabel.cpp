/*
 * Draws a string as a row of equal quads, each showing the glyph cell that a character's code
 * selects from one picture. The cell size has to be set before the text, because setString() works
 * out the content size from it.
 */
#include "engine/render/AtlasLabel.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startCharacter) {
    AtlasLabel* label = createObject<AtlasLabel>();
    if (label) {
        // The result is not checked: without a picture the label is still returned, with its text
        // and size set.
        label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharacter);
    }
    return label;
}

bool AtlasLabel::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool AtlasLabel::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, char startCharacter) {
    _texture = TextureCache::getInstance()->addImage(charMapFile);
    // Negative sizes become 0, which draw() tests before it divides by them.
    _itemWidth = std::max(0, itemWidth);
    _itemHeight = std::max(0, itemHeight);
    _startCharacter = static_cast<unsigned char>(startCharacter);
    _text.clear();
    setString(text);
    return static_cast<bool>(_texture);
}

void AtlasLabel::setString(const std::string& text) {
    _text = text;
    // Counts bytes, so a character encoded in several bytes takes up several cells.
    setContentSize(Size(static_cast<float>(_itemWidth * static_cast<int>(text.size())),
                        static_cast<float>(_itemHeight)));
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_texture || _itemWidth <= 0 || _itemHeight <= 0) {
        return;
    }
    // Whole cells only: a leftover strip at the right or bottom edge is not used.
    const int columns = _texture->getPixelsWide() / _itemWidth;
    const int rows = _texture->getPixelsHigh() / _itemHeight;
    const DrawStyle style{getDisplayedOpacity(), getDisplayedColor(), BlendFunc::alphaPremultiplied()};
    for (size_t i = 0; i < _text.size(); ++i) {
        // With start '0' and 4 columns, '7' is cell 7: column 3 of row 1. Both codes are taken as
        // unsigned, so bytes above 127 do not turn negative.
        const int cell = static_cast<unsigned char>(_text[i]) - _startCharacter;
        if (cell < 0 || columns <= 0 || cell >= columns * rows) {
            continue;
        }
        const Rect texels(static_cast<float>(cell % columns * _itemWidth),
                          static_cast<float>(cell / columns * _itemHeight), static_cast<float>(_itemWidth),
                          static_cast<float>(_itemHeight));
        // Placed by the index in the text, so a skipped character leaves its gap.
        const Rect quad(static_cast<float>(i) * _itemWidth, 0, static_cast<float>(_itemWidth),
                        static_cast<float>(_itemHeight));
        renderer.drawTexture(*_texture, texels, quad, nodeToTarget, style);
    }
}

} // namespace engine
