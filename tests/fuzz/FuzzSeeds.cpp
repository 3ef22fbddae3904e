// Writes small pictures as seeds for the picture decoders' fuzz targets:
// fuzz_seeds <png folder> <jpeg folder>. Pictures are never committed.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/io/ImageCodec.h"

namespace {

// Red rises to the right and green rises downwards over a constant blue, and the colours are
// stored multiplied by alpha.
engine::ImageData gradient(int width, int height, bool translucent) {
    engine::ImageData image;
    image.width = width;
    image.height = height;
    // Widening to size_t before multiplying keeps the product out of int arithmetic; the pixel
    // offset below does the same.
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // max(1, ...) avoids a division by zero when the picture is one pixel wide. A
            // translucent width of 3 gives the alphas 0, 127 and 255.
            const uint8_t alpha = translucent ? static_cast<uint8_t>(255 * x / std::max(1, width - 1)) : 255;
            // Integer steps from left to right: x = 1, width 3 and alpha 127 give 127, then 127 *
            // 127 / 255 = 63.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1) * alpha / 255);
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1) * alpha / 255);
            p[2] = static_cast<uint8_t>(128 * alpha / 255);
            p[3] = alpha;
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <png folder> <jpeg folder>\n");
        return 2;
    }
    // JPEG codes blocks of 8 by 8 pixels, so 17x9 leaves partly filled blocks on two edges while
    // 16x16 fills its blocks exactly.
    const struct {
        int width, height;
        bool translucent;
    } pictures[] = {{1, 1, false}, {3, 2, true}, {17, 9, true}, {16, 16, false}};
    bool written = true;
    for (const auto& picture : pictures) {
        const std::string name = std::to_string(picture.width) + "x" + std::to_string(picture.height);
        const engine::ImageData image = gradient(picture.width, picture.height, picture.translucent);
        // The save stands before && so that it runs even after an earlier failure, and one failure
        // is enough to keep written false.
        written = engine::savePngFile(std::string(argv[1]) + "/" + name + ".png", image) && written;
        written = engine::saveJpegFile(std::string(argv[2]) + "/" + name + ".jpg", image) && written;
    }
    return written ? 0 : 1;
}
