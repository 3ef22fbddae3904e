#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 offset) {
    return createObject<MoveBy>(duration, offset);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float progress) {
    // Whatever moved the node since our last step moves our path too.
    _start += _target->getPosition() - _previous;
    _previous = _start + _offset * progress;
    _target->setPosition(_previous);
}

} // namespace engine
