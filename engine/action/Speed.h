/*
 * Wraps a single action, holds a reference to it and forwards its life cycle, so it is done
 * exactly when the wrapped action is.
 */
#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action faster (speed > 1) or slower (speed < 1).
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);

    // Zero, negative and NaN speeds all become 0, as in setSpeed().
    Speed(Action* action, float speed) : _inner(action), _speed(speed > 0 ? speed : 0) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _inner->isDone(); }
    void stop() override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed > 0 ? speed : 0; }
    Action* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<Action> _inner;
    float _speed;
};

} // namespace engine
