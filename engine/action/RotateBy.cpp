#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float angle) {
    return createObject<RotateBy>(duration, angle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The stored rotation, not what a subclass may report to game code.
    _start = target->Node::getRotation();
}

void RotateBy::update(float progress) {
    _target->setRotation(_start + _turn * progress);
}

} // namespace engine
