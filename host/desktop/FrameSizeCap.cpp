/*
 * Shrinks an oversized drawing area by one factor for both sides, and returns smaller ones as they
 * are.
 */
#include "host/desktop/FrameSizeCap.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
constexpr double kMaxPixels = 1920.0 * 1080.0;
}

PixelSize cappedFrameSize(PixelSize drawable) {
    const double pixels = static_cast<double>(drawable.width) * drawable.height;
    if (pixels <= kMaxPixels) {
        return drawable;
    }
    // 3840 x 2160 holds four times the limit, so the root gives 0.5 per side and the result is
    // 1920 x 1080.
    const double scale = std::sqrt(kMaxPixels / pixels);
    // The 1e-9 keeps a product that rounding left just under a whole number from losing a pixel to
    // floor.
    return {std::max(1, static_cast<int>(std::floor(drawable.width * scale + 1e-9))),
            std::max(1, static_cast<int>(std::floor(drawable.height * scale + 1e-9)))};
}

} // namespace desktop
