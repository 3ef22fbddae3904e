/*
 * Joins two half-size swings, each run at double speed, into one curve.
 */
#include "engine/action/EaseElasticInOut.h"

#include "engine/base/Log.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    if (!action) {
        logWarning("EaseElasticInOut: no action to ease");
        return nullptr;
    }
    return createObject<EaseElasticInOut>(action, period);
}

float EaseElasticInOut::ease(float progress) const {
    if (progress <= 0 || progress >= 1) {
        return progress <= 0 ? 0.0f : 1.0f;
    }
    // The halves mirror each other around the middle: the results at 0.25 and 0.75 add up to 1.
    // Both formulas give 0.5 at progress 0.5, because swing(1) is -1, so there is no jump.
    if (progress < 0.5f) {
        return -0.5f * swing(2 * progress);
    }
    return 1 + 0.5f * swing(2 - 2 * progress);
}

} // namespace engine
