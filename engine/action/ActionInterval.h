#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action that lasts its duration: each step adds to its elapsed time and
// applies update(elapsed / duration). Subclasses override update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return static_cast<float>(_elapsed); }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    // For actions made of children, which run on time rather than on
    // progress: moves forward to `progress` (an easing that turns back
    // does not rewind them).
    void advanceTo(float progress);

    double _elapsed = 0;
};

} // namespace engine
