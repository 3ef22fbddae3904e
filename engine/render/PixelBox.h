#pragma once

namespace engine {

// A rectangle of whole pixels: columns [x0, x1), rows [y0, y1), rows from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelBox intersected(const PixelBox& o) const;
    PixelBox united(const PixelBox& o) const;
};

} // namespace engine
