/*
 * Declares a widget whose state is a picture, a percentage and a fill side, which draw combines
 * each time. The setters touch nothing but their own field, while loadTexture also resizes the
 * widget.
 */
#pragma once

#include "engine/ui/WidgetPicture.h"

namespace engine::ui {

// A bar that shows `percent` of its picture, filling from the left (the
// default) or from the right.
class LoadingBar : public Widget {
public:
    // Names the side the fill starts from, not the way it grows: Left keeps the picture's left
    // part and grows rightwards.
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::Local,
                              float percent = 100);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    LoadingBar() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    bool init() override;
    // Without this override clone() would build a plain Widget, and the picture, percentage and
    // direction would be lost.
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    WidgetPicture _picture;
    float _percent = 100;
    Direction _direction = Direction::Left;
};

} // namespace engine::ui
