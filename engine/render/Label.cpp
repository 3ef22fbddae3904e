/*
 * Keeps a text with its font, size, box and colours, and turns it into one texture that is drawn
 * like a picture. Changing a setting ends in layout(), which has the rasteriser make the pixels
 * and takes the content size from the result. draw() only places the finished texture, so no text
 * work is done per frame.
 */
#include "engine/render/Label.h"

#include <utility>

#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Renderer.h"

namespace engine {

Label* Label::create() {
    return createObject<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    // The fields are written directly rather than through the setters, so the text is rasterised
    // once and not once per setting.
    label->_text = text;
    label->_fontFile = fontFile.empty() ? defaultFontFile() : fontFile;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->layout();
    return label;
}

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _fontFile = defaultFontFile();
    return true;
}

std::string Label::defaultFontFile() {
    static const char* kBundled = "fonts/DejaVuSans.ttf";
    if (FileUtils::getInstance()->isFileExist(kBundled)) {
        return FileUtils::getInstance()->fullPathForFilename(kBundled);
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void Label::setString(const std::string& text) {
    // The same text again costs nothing, so a caller may set it every frame.
    if (text != _text) {
        _text = text;
        layout();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    const std::string path = FileUtils::getInstance()->isFileExist(fontFile)
                                 ? FileUtils::getInstance()->fullPathForFilename(fontFile)
                                 : fontFile;
    _fontFile = path;
    layout();
}

void Label::setFontSize(float size) {
    _fontSize = size;
    layout();
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width, height);
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlignment = h;
    _vAlignment = v;
    layout();
}

void Label::setTextColor(const Color4B& color) {
    // The colour is part of the rasterised pixels, so a change needs a new layout; the node's own
    // colour and opacity are applied in draw() and need none.
    _textColor = color;
    layout();
}

void Label::layout() {
    std::string path = _fontFile;
    // createWithTTF() stores the name as given, so a relative one is resolved here; an absolute
    // path skips the search.
    if (!path.empty() && path[0] != '/' && FileUtils::getInstance()->isFileExist(path)) {
        path = FileUtils::getInstance()->fullPathForFilename(path);
    }
    // A picture nothing else holds (no frame draws from it) is drawn over
    // again rather than made anew.
    Texture* reuse = _texture && _texture->referenceCount() == 1 ? _texture.get() : nullptr;
    FontRasterizer::Result result = FontRasterizer::render(_text, path, _fontSize, _dimensions, _hAlignment,
                                                           _vAlignment, _textColor, reuse);
    _lineCount = result.lineCount;
    // A reused texture stays in place. Otherwise a new one is made from the pixels, or the old one
    // is dropped when there are none, and draw() then does nothing.
    if (!result.reused) {
        _texture = result.pixels.empty() ? nullptr : Texture::createWithPixels(std::move(result.pixels));
    }
    setContentSize(result.size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_texture) {
        return;
    }
    const Size size = _texture->getContentSize();
    renderer.drawTexture(*_texture, Rect(Vec2(), size), Rect(Vec2(), size), nodeToTarget,
                         {getDisplayedOpacity(), getDisplayedColor(), BlendFunc::alphaPremultiplied()});
}

} // namespace engine
