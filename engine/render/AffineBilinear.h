#pragma once

#include <cstdint>

#include <pixman.h>

namespace engine {

// A premultiplied a8r8g8b8 picture sampled through a transform from target
// pixel centres to texels, bilinear, transparent outside (no repeat).
struct AffineSource {
    const uint32_t* bits;
    int width, height;
    int stride; // words a row
    pixman_transform_t transform;
};

// Draws the source over `rows` x `width` target pixels starting at target
// pixel (x0, y0), whose words start at `target` (`targetStride` words a
// row). Byte for byte what pixman gives for the same over, in one pass per
// row instead of pixman's generic fetch, combine and store of turned
// pictures; pixels the picture does not reach are not touched.
void overAffineBilinear(const AffineSource& source, uint32_t* target, int targetStride, int x0, int y0,
                        int width, int rows);

} // namespace engine
