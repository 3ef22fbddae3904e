#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    return createObject<RotateTo>(duration, angle);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The stored rotation, not what a subclass may report to game code.
    _start = target->Node::getRotation();
    _turn = std::remainder(_end - _start, 360.0f);
}

void RotateTo::update(float progress) {
    _target->setRotation(progress >= 1 ? _end : _start + _turn * progress);
}

} // namespace engine
