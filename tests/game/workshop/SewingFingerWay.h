#pragma once

#include "engine/base/Math.h"

// The way a finger moves to pull the fabric along a seam segment of that
// direction under the sewing machine (opposite to the seam's own way).
inline engine::Vec2 sewingFingerWay(int direction) {
    switch (direction) {
    case 0:
        return {0, 1};
    case 1:
        return {1, 0};
    case 2:
        return {-1, 0};
    case 3:
        return {1, 1};
    default:
        return {-1, 1};
    }
}
