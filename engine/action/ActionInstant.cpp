#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    // Done before update(): update() may remove the node and stop this action.
    _done = true;
    update(1.0f);
}

} // namespace engine
