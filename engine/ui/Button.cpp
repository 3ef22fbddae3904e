/*
 * Draws a button from up to three pictures and a title, choosing the picture from the enabled and
 * highlighted state at each draw. Loading the pictures sets the widget's size from the normal one.
 * Drawing then lays the chosen picture, a dark shade if needed and the title over one shared
 * rectangle of that size.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
// How far, in points, a button without a pressed picture sinks while pressed.
constexpr float kPressedSink = 3;
} // namespace

Button* Button::create() {
    return createObject<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    _normal.load(normal, type);
    _pressed.load(pressed, type);
    _disabled.load(disabled, type);
    // Only the normal picture sets the size; when it is empty the widget keeps the size it had.
    if (!_normal.empty()) {
        setContentSize(_normal.size());
    }
}

// Falls back to the normal look where a look has no picture of its own.
const WidgetPicture& Button::currentLook() const {
    // Tested before the highlight, so a disabled button with its own picture never shows the
    // pressed one.
    if (!isEnabled() && !_disabled.empty()) {
        return _disabled;
    }
    if (isHighlighted() && !_pressed.empty()) {
        return _pressed;
    }
    return _normal;
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    const Size& size = getContentSize();
    // Without a disabled picture currentLook falls back to another look, so greying is what tells
    // the button is disabled.
    const bool greyed = isGreyed() || (!isEnabled() && _disabled.empty());
    DrawStyle style = widgetDrawStyle(*this, greyed);
    const bool pressedWithoutPicture = isHighlighted() && _pressed.empty();
    // No pressed picture: the normal one sinks a little and darkens, so a press still shows.
    const Rect quad(0, pressedWithoutPicture ? -kPressedSink : 0, size.width, size.height);
    currentLook().draw(renderer, quad, nodeToTarget, style);
    if (pressedWithoutPicture) {
        DrawStyle shade = style;
        shade.color = Color3B::black();
        // A fifth of the button's own opacity, so the shade fades along with it: 255 gives 51.
        shade.opacity = static_cast<uint8_t>(style.opacity / 5);
        _normal.draw(renderer, quad, nodeToTarget, shade);
    }
    DrawStyle titleStyle = style;
    titleStyle.color = _titleColor;
    _title.draw(renderer, quad, nodeToTarget, titleStyle);
}

void Button::copySpecialProperties(const Widget* model) {
    if (const auto* button = dynamic_cast<const Button*>(model)) {
        // The copy keeps its own content size, whatever the size of the model's normal picture.
        Size size = getContentSize();
        _normal = button->_normal;
        _pressed = button->_pressed;
        _disabled = button->_disabled;
        _title = button->_title;
        _titleColor = button->_titleColor;
        setContentSize(size);
    }
}

} // namespace engine::ui
