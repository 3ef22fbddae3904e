/*
 * Blends each coordinate from the position read at start to the fixed end point.
 */
#include "engine/action/MoveTo.h"

#include "engine/action/ActionTiming.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createObject<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float progress) {
    // Writes an absolute position, so other moves made meanwhile are lost, unlike with MoveBy.
    _target->setPosition({blend(_start.x, _end.x, progress), blend(_start.y, _end.y, progress)});
}

} // namespace engine
