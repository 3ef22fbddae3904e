/*
 * Works out the end scale from the start scale and leaves the blending to ScaleTo.
 */
#include "engine/action/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createObject<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must run first, since it reads the start scale used below. Repeated rounds compound: factor
    // 2 takes scale 1 to 2, then 4.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

} // namespace engine
