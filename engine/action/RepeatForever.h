#pragma once

#include "engine/action/Action.h"
#include "engine/action/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action over and over until stopped. Time left over at the end of a
// round goes to the next one, so a long frame may finish several rounds; an
// action that takes no time runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);

    explicit RepeatForever(FiniteTimeAction* action) : _inner(action) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
    double _innerElapsed = 0;
};

} // namespace engine
