/*
 * Overlaps and joins half-open pixel boxes, with an overlap of nothing reduced to the all-zero
 * box.
 */
#include "engine/render/PixelBox.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::intersected(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
}

PixelBox PixelBox::united(const PixelBox& o) const {
    // An empty box's corners must not stretch the result.
    if (empty()) {
        return o;
    }
    if (o.empty()) {
        return *this;
    }
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

} // namespace engine
