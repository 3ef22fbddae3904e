#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action that takes no time: its first step applies update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool _done = false;
};

} // namespace engine
