/*
 * Runs the inner action alongside its own clock, handing it eased progress.
 */
#include "engine/action/ActionEase.h"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float progress) {
    _inner->update(ease(progress));
}

void ActionEase::stop() {
    // After a stop the target is null, so a repeated stop does not reach the inner action.
    if (_target) {
        _inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
