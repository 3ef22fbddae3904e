/*
 * Only creates the action; the waiting comes from the inherited interval timing.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

} // namespace engine
