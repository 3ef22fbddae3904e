#pragma once

#include <algorithm>

#include "engine/base/Math.h"

namespace engine {

// The smallest box around the boxes added to it; rectangles of no size at all
// (a picture that is missing) are left out. Empty until something is added.
class BoundsBuilder {
public:
    void add(const Rect& box) {
        if (box.size.width <= 0 && box.size.height <= 0) {
            return;
        }
        if (_empty) {
            _minX = box.minX(), _minY = box.minY(), _maxX = box.maxX(), _maxY = box.maxY();
            _empty = false;
            return;
        }
        _minX = std::min(_minX, box.minX());
        _minY = std::min(_minY, box.minY());
        _maxX = std::max(_maxX, box.maxX());
        _maxY = std::max(_maxY, box.maxY());
    }
    Rect bounds() const { return {_minX, _minY, _maxX - _minX, _maxY - _minY}; }

private:
    bool _empty = true;
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
};

} // namespace engine
