#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the node by an offset in `jumps` parabolic hops of the given height
// (above the straight line). Stacks with other moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 offset, float height, unsigned jumps);

    JumpBy(float duration, Vec2 offset, float height, unsigned jumps)
        : ActionInterval(duration), _offset(offset), _height(height), _jumps(jumps) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

    // Height above the straight line at `progress`: 0 at every landing.
    static float hopHeight(float progress, float height, unsigned jumps);

private:
    Vec2 _offset;
    float _height;
    unsigned _jumps;
    Vec2 _start;
    Vec2 _previous;
};

} // namespace engine
