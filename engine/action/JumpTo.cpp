/*
 * Blends between two fixed points and adds the hop height, reusing the parabola of JumpBy.
 */
#include "engine/action/JumpTo.h"

#include "engine/action/ActionTiming.h"
#include "engine/action/JumpBy.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpTo::update(float progress) {
    // The position is absolute, so moves made by others since the last update are overwritten. At
    // progress 1 a whole number of hops is complete, the added height is 0 and the node lands on
    // the end point.
    _target->setPosition({blend(_start.x, _end.x, progress),
                          blend(_start.y, _end.y, progress) + JumpBy::hopHeight(progress, _height, _jumps)});
}

} // namespace engine
