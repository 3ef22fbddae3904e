/*
 * Keeps the clock of timed actions and turns elapsed seconds into progress.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

#include "engine/action/ActionTiming.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // A finished action gets exactly 1, and a zero duration is never divided by.
    update(isDone() ? 1.0f : static_cast<float>(_elapsed / _duration));
}

bool ActionInterval::isDone() const {
    return _elapsed + timeTolerance(_duration) >= _duration;
}

// With 2 s in all and 0.6 s elapsed, progress 0.5 steps 0.4 s.
void ActionInterval::advanceTo(float progress) {
    const double goal = std::clamp(progress, 0.0f, 1.0f) * static_cast<double>(_duration);
    if (goal >= _elapsed) {
        step(static_cast<float>(goal - _elapsed));
    }
}

} // namespace engine
