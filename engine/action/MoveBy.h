#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the node by an offset over its duration. Relative moves stack: each
// step adds only its own share of the offset, so moves made meanwhile by
// other code or other actions are kept and add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 offset);

    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), _offset(offset) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _offset;
    Vec2 _start;
    Vec2 _previous;
};

} // namespace engine
