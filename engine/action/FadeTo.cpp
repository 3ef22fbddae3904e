/*
 * Blends opacity from the value read at start to the fixed end value, in floats.
 */
#include "engine/action/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionTiming.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float progress) {
    // Halfway from 0 to 255 is 127.5, which rounds to 128.
    const float opacity = std::round(blend(_start, _end, progress));
    // An easing can push progress outside 0 to 1, and a float out of range must not be cast to
    // uint8_t.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
}

} // namespace engine
