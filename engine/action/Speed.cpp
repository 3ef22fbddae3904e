/*
 * Drives one wrapped action with scaled time: at speed 2, a frame of 0.1 seconds reaches it as
 * 0.2.
 */
#include "engine/action/Speed.h"

#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) {
    if (!action) {
        logWarning("Speed: no action to run");
        return nullptr;
    }
    return createObject<Speed>(action, speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::step(float dt) {
    _inner->step(dt * _speed);
}

void Speed::stop() {
    // Without a target, the inner action is left alone.
    if (_target) {
        _inner->stop();
    }
    Action::stop();
}

} // namespace engine
