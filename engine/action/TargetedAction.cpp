/*
 * Plays an inner action on a fixed node while counting as an action of another node. The inner
 * action keeps its own elapsed time, and _finished records that it has ended, which makes later
 * steps do nothing.
 */
#include "engine/action/TargetedAction.h"

#include "engine/action/ActionTiming.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        logWarning("TargetedAction: no %s", target ? "action" : "node");
        return nullptr;
    }
    return createObject<TargetedAction>(target, action);
}

// Reads the duration from the action at once, so it must not be null; create() checks that first.
TargetedAction::TargetedAction(Node* target, FiniteTimeAction* action)
    : ActionInterval(action->getDuration()), _forcedTarget(target), _inner(action) {}

TargetedAction::~TargetedAction() = default;

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerElapsed = 0;
    _finished = false;
    _inner->startWithTarget(_forcedTarget.get());
}

void TargetedAction::step(float dt) {
    if (_finished) {
        return;
    }
    const uint32_t run = currentRun();
    _elapsed += dt;
    double budget = dt;
    const bool finished = stepChild(*_inner, _innerElapsed, budget);
    if (interrupted(run) || !finished) {
        return;
    }
    // Set before the inner stop(), so a nested stop() does not stop it twice.
    _finished = true;
    _inner->stop();
}

void TargetedAction::stop() {
    if (!_finished && _target) {
        _finished = true;
        _inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
