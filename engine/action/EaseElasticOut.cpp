/*
 * Eases out by running the shared swing backwards, so its large end comes first.
 */
#include "engine/action/EaseElasticOut.h"

#include "engine/base/Log.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!action) {
        logWarning("EaseElasticOut: no action to ease");
        return nullptr;
    }
    return createObject<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float progress) const {
    if (progress <= 0 || progress >= 1) {
        return progress <= 0 ? 0.0f : 1.0f;
    }
    // Just after the start the swing is near -1, giving a result near 0; it then shrinks and
    // leaves 1.
    return 1 + swing(1 - progress);
}

} // namespace engine
