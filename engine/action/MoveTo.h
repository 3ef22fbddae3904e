#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the node in a straight line from where it is to a point, ending
// exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);

    MoveTo(float duration, Vec2 position) : ActionInterval(duration), _end(position) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _start;
    Vec2 _end;
};

} // namespace engine
