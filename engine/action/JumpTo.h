#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Hops the node from where it is to a point in `jumps` parabolic hops of the
// given height, landing exactly on the point.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, Vec2 position, float height, unsigned jumps);

    JumpTo(float duration, Vec2 position, float height, unsigned jumps)
        : ActionInterval(duration), _end(position), _height(height), _jumps(jumps) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _end;
    float _height;
    unsigned _jumps;
    Vec2 _start;
};

} // namespace engine
