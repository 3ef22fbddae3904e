/*
 * Draws a line between two points by lengthening a repeating texture rectangle instead of scaling
 * the sprite. The picture's loaded rectangle is kept at creation, and each new length is cut from
 * it. Placing the line sets length, position and angle together.
 */
#include "Workshop/RepeatSprite.h"

#include <cmath>

namespace {

// Radians to the engine's clockwise degrees.
constexpr float kClockwiseDegreesPerRadian = -57.29578f;

} // namespace

RepeatSprite* RepeatSprite::create(const std::string& file, int direction) {
    auto* sprite = new RepeatSprite();
    if (!sprite->init() || !sprite->initWithFile(file, direction)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool RepeatSprite::initWithFile(const std::string& file, int direction) {
    if (!engine::Sprite::initWithFile(file)) {
        return false;
    }
    // Repeating lets a rectangle longer than the picture tile it.
    getTexture()->setRepeat(true);
    getTexture()->setAliasTexParameters();
    setAnchorPoint(engine::Vec2(0, 0.5f));
    _originRect = getTextureRect();
    _direction = direction;
    return true;
}

void RepeatSprite::placeSprite(const engine::Vec2& begin, const engine::Vec2& end) {
    _beginPos = begin;
    _endPos = end;
    setLength(begin.distance(end));
    setPosition(begin);
    // A line straight up has an angle of pi/2, which becomes -90 degrees.
    setRotation(std::atan2(end.y - begin.y, end.x - begin.x) * kClockwiseDegreesPerRadian);
}

void RepeatSprite::setEndPos(const engine::Vec2& end) {
    placeSprite(_beginPos, end);
}

void RepeatSprite::setLength(float length) {
    engine::Rect rect = _originRect;
    if (_direction == REPEAT_DIRECTION_HORIZONTAL) {
        rect.size.width = length;
    } else {
        rect.size.height = length;
    }
    setTextureRect(rect);
}
