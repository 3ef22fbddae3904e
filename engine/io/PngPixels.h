#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// No picture side may exceed this (the texture limit); larger headers are
// refused before any pixel memory is taken.
constexpr int kMaxPictureSide = 16384;

// A picture in the texture's pixel format: premultiplied ARGB words (pixman
// a8r8g8b8), `width` words a row, top row first.
struct PixelBuffer {
    struct Free {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    int width = 0;
    int height = 0;
    bool opaque = false; // every alpha 255
    std::unique_ptr<uint32_t[], Free> pixels;

    bool empty() const { return !pixels; }
};

// PNG bytes decoded straight into texture pixels (libpng does the byte
// order and the premultiplication); bad data or a picture beyond the
// texture limit logs one line naming `name` and gives an empty buffer.
// Safe on any thread.
PixelBuffer decodePngPixels(const std::vector<uint8_t>& bytes, const std::string& name);

} // namespace engine
