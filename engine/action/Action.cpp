/*
 * Holds the node and counts starts, which lets interrupted() notice a restart.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    ++_runCount;
}

void Action::update(float) {}

void Action::stop() {
    _target = nullptr;
}

} // namespace engine
