#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

class Decoration;

namespace engine {
class Touch;
class Event;
} // namespace engine

// One sticker on the garment in the decorating step: the decoration's picture
// with a selection circle. A selected sticker is turned and scaled by a drag
// that starts outside its circle and is picked up by one that starts inside;
// an unselected sticker hands its touches to the screen's listener, which
// moves it; a tap toggles the selection. A new sticker starts selected.
//
// Create it with engine::createObject<DecorationNode>(), give it its
// decoration, add it, then give it the listener; it builds itself when it
// enters the running scene. Its scale and rotation are those of its picture.
class DecorationNode : public engine::Sprite {
public:
    using Listener = std::function<void(engine::Ref* sticker, engine::ui::TouchEventType type)>;

    static constexpr const char* kCircleFrame = "ui_decoration_circle1.png";
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.5f;
    // A touch moving farther than this (times GAME_SCALE_X while the finger is down) is no tap.
    static constexpr float kMoveThreshold = 5;

    DecorationNode() = default;

    void setDecorationID(int id);
    int getDecorationID() const { return _decorationID; }
    const Decoration* getDecoration() const { return _decoration; }
    void addTouchEventListener(Listener listener);

    // The touch last handed to the listener (not owned).
    engine::Touch* getTouch() const { return _touch; }
    bool isSelected() const { return _status == 1; }
    engine::Sprite* getPictureSprite() const { return _pictureSprite; }
    engine::Sprite* getCircleSprite() const { return _circleSprite; }

    float getScaleX() const override;
    // The picture's x scale as well.
    float getScaleY() const override;
    float getScale() const override;
    float getRotation() const override;

    void onEnter() override;
    void createUI();

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The touch relative to the centre, in the node's space.
    engine::Vec2 offsetFromCentre(const engine::Touch* touch) const;
    float hitRadius() const;
    void turnAndScale(const engine::Vec2& offset);
    void setSelected(bool selected);
    void notify(engine::Touch* touch, engine::ui::TouchEventType type);

    engine::Touch* _touch = nullptr;
    int _decorationID = 0;
    const Decoration* _decoration = nullptr;
    int _status = 0;
    engine::Sprite* _pictureSprite = nullptr;
    engine::Sprite* _circleSprite = nullptr;
    float _radius = 0;
    float _startRotation = 0;
    float _startDistance = 0;
    float _startScale = 1;
    bool _bIsMoving = false;
    bool _isInside = false;
    Listener _listener;
    engine::Size _baseSize;
    bool _built = false;
};
