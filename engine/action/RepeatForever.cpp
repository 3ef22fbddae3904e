/*
 * Restarts one inner action each time it finishes and spends the rest of the frame's time on the
 * new round. The inner action is already started again when step() returns normally, so stop() has
 * to stop it too.
 */
#include "engine/action/RepeatForever.h"

#include "engine/action/ActionTiming.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        logWarning("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createObject<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _innerElapsed = 0;
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const uint32_t run = currentRun();
    // An action this short uses up practically no budget, so the loop below might never end; it is
    // limited to one round per step instead.
    const bool takesTime = _inner->getDuration() > timeTolerance(0);
    double budget = dt;
    for (;;) {
        const bool finished = stepChild(*_inner, _innerElapsed, budget);
        // Checked first because the child's step may have stopped or restarted this action.
        if (interrupted(run) || !finished) {
            return;
        }
        _inner->stop();
        _innerElapsed = 0;
        _inner->startWithTarget(_target);
        if (!takesTime) {
            return;
        }
    }
}

void RepeatForever::stop() {
    if (_target) {
        _inner->stop();
    }
    Action::stop();
}

} // namespace engine
