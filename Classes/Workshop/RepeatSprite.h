#pragma once

#include <string>

#include "engine/render/Sprite.h"

enum RepeatDirection : int {
    REPEAT_DIRECTION_HORIZONTAL = 0,
    REPEAT_DIRECTION_VERTICAL = 1,
};

// A sprite whose picture is tiled along one axis, so a dashed line, a
// stitch line or a zipper tape stretches to any length without distortion.
// The line starts at the sprite's left edge, centred across its thickness.
class RepeatSprite : public engine::Sprite {
public:
    // Null when the picture cannot be loaded. Any direction but 0 repeats
    // along the height.
    static RepeatSprite* create(const std::string& file, int direction);

    using engine::Sprite::initWithFile;
    virtual bool initWithFile(const std::string& file, int direction);

    // Lays the line from `begin` to `end` (parent space): the picture repeats
    // over their distance and the sprite turns to point from begin to end.
    void placeSprite(const engine::Vec2& begin, const engine::Vec2& end);
    // Lays it again from the kept begin point.
    void setEndPos(const engine::Vec2& end);
    // Cuts the repeated picture to `length` without moving or turning it.
    void setLength(float length);

private:
    RepeatSprite() = default;

    engine::Vec2 _beginPos;
    engine::Vec2 _endPos;
    int _direction = REPEAT_DIRECTION_HORIZONTAL;
    // The picture's rectangle as loaded: every length is cut from its origin.
    engine::Rect _originRect;
};
