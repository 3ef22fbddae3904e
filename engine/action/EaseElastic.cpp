/*
 * Computes the swing that the elastic easings mirror and scale.
 */
#include "engine/action/EaseElastic.h"

#include <cmath>
#include <numbers>

namespace engine {

float EaseElastic::swing(float progress) const {
    const float t = progress - 1;
    // The quarter-period shift makes the swing exactly -1 at progress 1, where the sine's angle is
    // -pi/2.
    const float shift = _period / 4;
    return std::pow(2.0f, 10 * t) * std::sin((t - shift) * 2 * std::numbers::pi_v<float> / _period);
}

} // namespace engine
