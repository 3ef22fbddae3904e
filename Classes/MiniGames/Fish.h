#pragma once

#include <string>

#include "MiniGames/FishLevelData.h"
#include "engine/render/Sprite.h"

enum FISH_DIRECTION : int {
    FISH_SWIMS_LEFT = 0,  // enters at the right edge
    FISH_SWIMS_RIGHT = 1, // enters at the left edge, mirrored
};

// A fish of the fishing game: a sprite of its row's frame.
class Fish : public engine::Sprite {
public:
    static Fish* create(const std::string& frame, FISH_ID id);

    FISH_ID getFishId() const { return _id; }
    FISH_DIRECTION getDirection() const { return _direction; }
    void setDirection(FISH_DIRECTION direction) { _direction = direction; }
    bool isFinished() const { return _finished; }
    void setFinished(bool finished) { _finished = finished; }

protected:
    explicit Fish(FISH_ID id) : _id(id) {}
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    FISH_ID _id;
    FISH_DIRECTION _direction = FISH_SWIMS_LEFT;
    bool _finished = false;
};
