/*
 * Moves the target's colour from the one it has at the start to the end colour, channel by
 * channel.
 */
#include "engine/action/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionTiming.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t channel(uint8_t from, uint8_t to, float progress) {
    // Rounds to the nearest step, so 127.5 becomes 128. The clamp comes before the cast because
    // converting a float outside 0 to 255 to a byte is undefined.
    return static_cast<uint8_t>(std::clamp(std::round(blend(from, to, progress)), 0.0f, 255.0f));
}
} // namespace

TintTo* TintTo::create(float duration, Color3B color) {
    return createObject<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createObject<TintTo>(duration, Color3B{red, green, blue});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float progress) {
    _target->setColor({channel(_start.r, _end.r, progress), channel(_start.g, _end.g, progress),
                       channel(_start.b, _end.b, progress)});
}

} // namespace engine
