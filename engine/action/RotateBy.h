#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the node by an angle (degrees, positive = clockwise) from its rotation
// at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);

    RotateBy(float duration, float angle) : ActionInterval(duration), _turn(angle) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float _turn;
    float _start = 0;
};

} // namespace engine
