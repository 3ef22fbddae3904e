#pragma once

#include <vector>

#include "GameRoad.h"
#include "engine/base/Math.h"

// One finger's way over the screen, played the same by the headless road
// (touches at design points, a frame after each) and by a window (mouse
// events at frame pixels): down, moves, up, and pauses between.
class FingerWay {
public:
    enum class Kind { Down, Move, Up, Pause };
    struct Step {
        Kind kind;
        engine::Vec2 design;
        engine::Vec2 pixel;
        float seconds = 0;
    };

    // The points are design points of the running headless game.
    FingerWay& down(const engine::Vec2& point) { return add(Kind::Down, point); }
    FingerWay& move(const engine::Vec2& point) { return add(Kind::Move, point); }
    FingerWay& up(const engine::Vec2& point) { return add(Kind::Up, point); }
    FingerWay& pause(float seconds);
    FingerWay& tap(const engine::Vec2& point) { return down(point).up(point); }

    const std::vector<Step>& steps() const { return _steps; }
    void playOn(GameRoad& road) const;

private:
    FingerWay& add(Kind kind, const engine::Vec2& point);

    std::vector<Step> _steps;
};
