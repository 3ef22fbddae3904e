/*
 * Shows a string through an off-tree label and keeps the widget's size in step with it. Until a
 * text area is set, each change of string, font or font size takes over the label's new size; from
 * then on those changes leave the widget's size as it is. Drawing hands the whole content
 * rectangle to the label wrapper, which centres the label in it.
 */
#include "engine/ui/Text.h"

#include "engine/ui/WidgetPicture.h"

namespace engine::ui {

Text* Text::create() {
    return createObject<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* label = create();
    label->setFontFile(fontFile);
    label->setFontSize(fontSize);
    label->setString(text);
    return label;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Text::setString(const std::string& text) {
    _text.label().setString(text);
    fitText();
}

void Text::setFontFile(const std::string& file) {
    _text.label().setFontFile(file.empty() ? Label::defaultFontFile() : file);
    fitText();
}

void Text::setFontSize(float size) {
    _text.label().setFontSize(size);
    fitText();
}

// No setter clears the flag again, so later strings and fonts no longer resize the widget.
void Text::setTextAreaSize(const Size& size) {
    _fixedArea = true;
    _text.label().setDimensions(size.width, size.height);
    setContentSize(size);
}

void Text::setTextHorizontalAlignment(TextHAlignment align) {
    // The label takes both alignments at once, so the other one is read back and passed unchanged.
    _text.label().setAlignment(align, getTextVerticalAlignment());
}

void Text::setTextVerticalAlignment(TextVAlignment align) {
    _text.label().setAlignment(getTextHorizontalAlignment(), align);
}

void Text::fitText() {
    if (!_fixedArea) {
        setContentSize(_text.label().getContentSize());
    }
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    const Size& size = getContentSize();
    _text.draw(renderer, Rect(0, 0, size.width, size.height), nodeToTarget,
               widgetDrawStyle(*this, isGreyed()));
}

void Text::copySpecialProperties(const Widget* model) {
    if (const auto* label = dynamic_cast<const Text*>(model)) {
        // Assigned directly rather than through the setters, which could refit the widget and
        // replace the size that copyProperties has already taken from the model.
        _text = label->_text;
        _fixedArea = label->_fixedArea;
    }
}

} // namespace engine::ui
