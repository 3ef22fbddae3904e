#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA, 8 bits per channel, colours premultiplied by
// alpha, tightly packed, top row first.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y (from the top); outside gives all zeros.
    uint32_t pixel(int x, int y) const;
};

// PNG bytes to premultiplied pixels; bad data logs one line naming `name`
// and gives an empty image.
ImageData decodePng(const std::vector<uint8_t>& bytes, const std::string& name);
ImageData loadPngFile(const std::string& path);
ImageData loadJpegFile(const std::string& path);

// Writes straight-alpha PNG. Returns false (one log line) on failure.
bool savePngFile(const std::string& path, const ImageData& image);
// Writes a JPEG without alpha: the premultiplied colours as they would look
// over black. Returns false (one log line) on failure.
bool saveJpegFile(const std::string& path, const ImageData& image, int quality = 90);

} // namespace engine
