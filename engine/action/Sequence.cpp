/*
 * Plays child actions in turn on one target. startWithTarget() only rewinds; step() starts a child
 * when its turn comes, so that child begins from the node as the earlier ones left it. The index,
 * the started flag and the elapsed time together mark the place in the list, and stop() ends only
 * the child in progress. An empty list is done at once.
 */
#include "engine/action/Sequence.h"

#include <numeric>

#include "engine/action/ActionTiming.h"
#include "engine/action/ChildActions.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    return std::accumulate(
        actions.begin(), actions.end(), 0.0f,
        [](float sum, const FiniteTimeAction* action) { return action ? sum + action->getDuration() : sum; });
}
} // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)), _actions(retainActions(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _currentElapsed = 0;
}

void Sequence::step(float dt) {
    const uint32_t run = currentRun();
    _elapsed += dt;
    double budget = dt;
    while (_current < _actions.size()) {
        if (!_currentStarted) {
            _currentStarted = true;
            _currentElapsed = 0;
            _currentAction = _actions[_current].get();
            _currentAction->startWithTarget(_target);
        }
        FiniteTimeAction& child = *_currentAction;
        const bool finished = stepChild(child, _currentElapsed, budget);
        if (interrupted(run) || !finished) {
            return;
        }
        // Moves on before stopping the child, so a stop() of the sequence made from inside
        // child.stop() does not stop the same child again.
        _currentStarted = false;
        ++_current;
        child.stop();
    }
}

void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) {
        _currentStarted = false;
        _currentAction->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
