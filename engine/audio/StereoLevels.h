#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Levels of the two output channels (255 = full) for a pan from -1 (left) to
// 1 (right), already clamped. The side panned away from fades and the other
// stays full, so a centred sound plays at its full volume on both sides.
struct StereoLevels {
    uint8_t left = 255;
    uint8_t right = 255;

    static StereoLevels forPan(float pan) {
        StereoLevels levels;
        levels.left = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
        levels.right = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
        return levels;
    }
};

} // namespace engine
