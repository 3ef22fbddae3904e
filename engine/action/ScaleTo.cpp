/*
 * Blends each axis separately from the scale read at start to its end value; ScaleBy replaces the
 * end values after this start.
 */
#include "engine/action/ScaleTo.h"

#include "engine/action/ActionTiming.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The stored scale, not what a subclass may report to game code.
    _startX = target->Node::getScaleX();
    _startY = target->Node::getScaleY();
}

// Progress is not clamped, so an easing that overshoots shows in the scale: from 1 to 2, progress
// 1.1 gives 2.1.
void ScaleTo::update(float progress) {
    _target->setScaleX(blend(_startX, _endX, progress));
    _target->setScaleY(blend(_startY, _endY, progress));
}

} // namespace engine
