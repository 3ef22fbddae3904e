#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the node to an angle (degrees, clockwise) the shorter way round; at
// the end the rotation reads exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    RotateTo(float duration, float angle) : ActionInterval(duration), _end(angle) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float _end;
    float _start = 0;
    float _turn = 0;
};

} // namespace engine
