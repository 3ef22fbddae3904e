/*
 * Steps each unfinished child with the same frame time. A child keeps its own elapsed time and
 * running flag, while the count of finished children decides when the whole action is done; with
 * no children that is at once.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/action/ActionTiming.h"
#include "engine/action/ChildActions.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {
float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (const FiniteTimeAction* action : actions) {
        if (action) {
            longest = std::max(longest, action->getDuration());
        }
    }
    return longest;
}
} // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(longestDuration(actions)) {
    for (auto& action : retainActions(actions)) {
        _actions.push_back({action, 0, false});
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished = 0;
    for (Child& child : _actions) {
        child.elapsed = 0;
        child.running = true;
        child.action->startWithTarget(target);
    }
}

void Spawn::step(float dt) {
    const uint32_t run = currentRun();
    _elapsed += dt;
    for (Child& child : _actions) {
        if (!child.running) {
            continue;
        }
        // A fresh budget for each child: they run side by side, so time used by one must not be
        // missing for the next.
        double budget = dt;
        const bool finished = stepChild(*child.action, child.elapsed, budget);
        if (interrupted(run)) {
            return;
        }
        // Flag and count change before the child's stop(), so a stop() of the spawn made from
        // inside that call skips this child.
        if (finished) {
            child.running = false;
            ++_finished;
            child.action->stop();
        }
    }
}

void Spawn::stop() {
    for (Child& child : _actions) {
        if (child.running) {
            child.running = false;
            child.action->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine
