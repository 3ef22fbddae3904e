/*
 * Eases in by negating the shared swing, with both ends pinned.
 */
#include "engine/action/EaseElasticIn.h"

#include "engine/base/Log.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!action) {
        logWarning("EaseElasticIn: no action to ease");
        return nullptr;
    }
    return createObject<EaseElasticIn>(action, period);
}

float EaseElasticIn::ease(float progress) const {
    // The swing is not exactly zero at progress 0 (about 0.0005 for a period of 0.3), so the ends
    // are returned directly.
    if (progress <= 0 || progress >= 1) {
        return progress <= 0 ? 0.0f : 1.0f;
    }
    return -swing(progress);
}

} // namespace engine
