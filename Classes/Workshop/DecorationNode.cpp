/*
 * Turns each touch on a sticker into either a change of the sticker itself or an event for the
 * screen's listener. _status decides which: while selected, the node claims touches anywhere and
 * works on its own picture; while unselected, it claims just those inside its circle and passes
 * them on. _bIsMoving is cleared at touch-down and set once the finger has gone far enough, which
 * separates a drag from a tap. The decoration has to be set before the node enters the scene,
 * because its picture is loaded then.
 */
#include "Workshop/DecorationNode.h"

#include <algorithm>
#include <cmath>

#include "Entity/ClothClassList.h"
#include "Framework/ScreenMetrics.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Below this the gesture has no length to scale by.
constexpr float kMinStartDistance = 1e-3f;

} // namespace

// An id without a record leaves _decoration null, and createUI then makes an empty picture. After
// the build this changes the record but not the picture shown.
void DecorationNode::setDecorationID(int id) {
    _decorationID = id;
    _decoration = ClothClassList::getInstance()->getDecorationByID(id);
    if (!_decoration) {
        engine::logWarning("sticker: decoration %d has no record", id);
    }
}

void DecorationNode::addTouchEventListener(Listener listener) {
    _listener = std::move(listener);
}

// turnAndScale scales the picture and not the node, so callers are given the picture's value;
// before createUI there is no picture and the node's own value stands in.
float DecorationNode::getScaleX() const {
    return _pictureSprite ? _pictureSprite->getScaleX() : Sprite::getScaleX();
}

float DecorationNode::getScaleY() const {
    return getScaleX();
}

float DecorationNode::getScale() const {
    return _pictureSprite ? _pictureSprite->getScale() : Sprite::getScale();
}

float DecorationNode::getRotation() const {
    return _pictureSprite ? _pictureSprite->getRotation() : Sprite::getRotation();
}

void DecorationNode::onEnter() {
    Sprite::onEnter();
    createUI();
}

void DecorationNode::createUI() {
    // A node can enter a scene more than once, and a second build would add another picture,
    // circle and touch listener.
    if (_built) {
        return;
    }
    _built = true;
    _pictureSprite = _decoration ? engine::Sprite::create(_decoration->AniIcon) : engine::Sprite::create();
    _baseSize = _pictureSprite->getContentSize();
    setContentSize(_baseSize);
    const engine::Vec2 centre{_baseSize.width / 2, _baseSize.height / 2};
    _pictureSprite->setAnchorPoint({0.5f, 0.5f});
    _pictureSprite->setPosition(centre);
    addChild(_pictureSprite, 0);
    _circleSprite = engine::Sprite::createWithSpriteFrameName(kCircleFrame);
    _circleSprite->setPosition(centre);
    _circleSprite->setVisible(false);
    addChild(_circleSprite, 1);
    _radius = _circleSprite->getContentSize().width * 0.5f;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    // Comes last because the circle has to exist before it can be shown.
    setSelected(true);
}

engine::Vec2 DecorationNode::offsetFromCentre(const engine::Touch* touch) const {
    const engine::Size& size = getContentSize();
    return convertToNodeSpace(touch->getLocation()) - engine::Vec2(size.width / 2, size.height / 2);
}

float DecorationNode::hitRadius() const {
    return _radius * getScale();
}

void DecorationNode::setSelected(bool selected) {
    _status = selected ? 1 : 0;
    if (_circleSprite) {
        _circleSprite->setVisible(selected);
    }
}

void DecorationNode::notify(engine::Touch* touch, engine::ui::TouchEventType type) {
    if (_listener) {
        _touch = touch;
        _listener(this, type);
    }
}

bool DecorationNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    _bIsMoving = false;
    const float distance = offsetFromCentre(touch).length();
    // A selected sticker claims the touch wherever it lands, so that a drag beyond the circle can
    // turn it and a tap there can deselect it.
    if (isSelected()) {
        _isInside = distance < hitRadius();
        if (!_isInside) {
            _startRotation = getRotation();
            _startDistance = distance;
            _startScale = getScale();
        }
        return true;
    }
    if (distance >= hitRadius()) {
        return false;
    }
    notify(touch, engine::ui::TouchEventType::Began);
    return true;
}

void DecorationNode::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::logDebug("_bIsMoving=%d", _bIsMoving);
    // Once set, the flag holds until the next touch-down, so dragging back to the starting point
    // does not become a tap.
    if (!_bIsMoving) {
        const float distance = (touch->getLocation() - touch->getStartLocation()).length();
        const float threshold = kMoveThreshold * GAME_SCALE_X;
        if (distance > threshold) {
            engine::logDebug("distance=%f   ,   distance2=%f ", distance, threshold);
            _bIsMoving = true;
        }
    }
    if (isSelected()) {
        if (!_bIsMoving) {
            return;
        }
        if (_isInside) {
            // Deselecting in mid-touch sends the later moves of this same touch down the
            // unselected branch below; the listener gets its Began first, as it would for a
            // sticker that was not selected.
            setSelected(false);
            notify(touch, engine::ui::TouchEventType::Began);
        } else {
            turnAndScale(offsetFromCentre(touch));
        }
        return;
    }
    if (_listener) {
        _touch = touch;
        if (_bIsMoving) {
            _listener(this, engine::ui::TouchEventType::Moved);
        }
    }
}

// The angle of the touch round the centre is added to the rotation at
// touch-down, and the scale follows its distance from the centre.
void DecorationNode::turnAndScale(const engine::Vec2& offset) {
    // A touch straight above the centre has an angle of 90 degrees, so about -90 is added to the
    // starting rotation.
    const float rotation = _startRotation + std::atan2(offset.y, offset.x) * -kDegreesPerRadian;
    _pictureSprite->setRotation(rotation);
    _circleSprite->setRotation(rotation);
    if (_startDistance < kMinStartDistance) {
        return;
    }
    // Begun at scale 1 and 100 units from the centre, a drag to 130 units gives 1.3, and one to
    // 200 units is held at 1.5.
    const float scale = std::clamp(_startScale * offset.length() / _startDistance, kMinScale, kMaxScale);
    _pictureSprite->setScale(scale);
    _circleSprite->setScale(scale);
    // Worked out from the unscaled size, so repeated moves do not compound. The children are then
    // centred again, because offsetFromCentre takes half the content size as the centre.
    setContentSize({_baseSize.width * scale, _baseSize.height * scale});
    const engine::Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    _pictureSprite->setPosition(centre);
    _circleSprite->setPosition(centre);
}

void DecorationNode::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The release point may lie beyond the last move reported, so the distance is tested once more
    // before the touch counts as a tap.
    if (!_bIsMoving && (touch->getLocation() - touch->getStartLocation()).length() > kMoveThreshold) {
        _bIsMoving = true;
    }
    if (isSelected()) {
        // A tap on a selected sticker just deselects it; the listener hears nothing of it.
        if (!_bIsMoving) {
            setSelected(false);
        }
        return;
    }
    if (_listener) {
        notify(touch, engine::ui::TouchEventType::Ended);
        if (!_bIsMoving) {
            setSelected(true);
        }
    }
}
