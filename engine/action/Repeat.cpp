/*
 * Drives one inner action through a fixed number of rounds, passing unused frame time from each
 * round to the next. The inner action is started and stopped once per round, and the count of
 * finished rounds decides when the whole is done.
 */
#include "engine/action/Repeat.h"

#include "engine/action/ActionTiming.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logWarning("Repeat: no action to repeat");
        return nullptr;
    }
    return createObject<Repeat>(action, times);
}

// The duration is read from the action here, so it must not be null; create() checks that first.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), _inner(action), _times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _roundsDone = 0;
    _innerElapsed = 0;
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::step(float dt) {
    const uint32_t run = currentRun();
    _elapsed += dt;
    double budget = dt;
    // With a 0.2 s action, a first frame of 0.5 s finishes two rounds and leaves the third at 0.1
    // s.
    while (_roundsDone < _times) {
        const bool finished = stepChild(*_inner, _innerElapsed, budget);
        // Stepping the child can stop or restart this action, so the interruption check comes
        // before any round state is changed.
        if (interrupted(run) || !finished) {
            return;
        }
        ++_roundsDone;
        _inner->stop();
        if (_roundsDone < _times) {
            _innerElapsed = 0;
            _inner->startWithTarget(_target);
        }
    }
}

void Repeat::stop() {
    // After the last round step() has already stopped the inner action, so it is not stopped
    // again.
    if (_roundsDone < _times && _target) {
        _inner->stop();
    }
    // Makes isDone() true even when stopped midway.
    _roundsDone = _times;
    ActionInterval::stop();
}

} // namespace engine
