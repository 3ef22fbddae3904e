/*
 * Builds small test pictures and reads pixels back from images, textures and drawn frames, giving
 * each as red, green, blue, alpha whatever its packing. Frame reads go through the shared frame
 * renderer, so it has to be installed and a frame drawn before they show anything. A design point
 * is first turned into a frame point, then read like any other texture pixel.
 */
#include "support/PixelProbe.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"

namespace pixelprobe {

engine::Color4B pixelAt(const engine::ImageData& image, int x, int y) {
    const uint32_t p = image.pixel(x, y);
    return {static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
            static_cast<uint8_t>(p)};
}

engine::Color4B pixelAt(const engine::Texture& texture, int x, int y) {
    if (x < 0 || y < 0 || x >= texture.getPixelsWide() || y >= texture.getPixelsHigh()) {
        return {0, 0, 0, 0};
    }
    // The stride is in bytes and a pixel takes four, so rows are stepped by stride / 4, which may
    // exceed the width.
    const uint32_t p = texture.bits()[static_cast<size_t>(y) * (texture.stride() / 4) + x];
    // Texture words hold alpha in the top byte, unlike the image words above with red on top:
    // 0xFF102030 gives (16, 32, 48, 255).
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

engine::ImageData solidImage(int width, int height, engine::Color4B c) {
    engine::ImageData image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
    return image;
}

engine::Texture* textureFromPixels(int width, int height, const std::vector<engine::Color4B>& pixels) {
    engine::ImageData image;
    image.width = width;
    image.height = height;
    for (const engine::Color4B& c : pixels) {
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
    return engine::Texture::createWithImage(image);
}

testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected, int tolerance) {
    // The channels are promoted to int, so differences can be negative.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return testing::AssertionFailure() << "pixel " << testing::PrintToString(actual) << " is not "
                                               << testing::PrintToString(expected) << " within " << tolerance;
        }
    }
    return testing::AssertionSuccess();
}

bool savePicture(const engine::ImageData& image, const std::string& path) {
    return engine::savePngFile(path, image);
}

std::string makeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the XXXXXX in place, hence the writable string; on failure the result is
    // empty.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void installFrameRenderer() {
    engine::FrameRenderer::getInstance()->install();
}

engine::ImageData captureFrame() {
    return engine::FrameRenderer::getInstance()->captureFrame();
}

engine::Color4B framePixel(int x, int y) {
    const engine::Texture* frame = engine::FrameRenderer::getInstance()->getFrame();
    return frame ? pixelAt(*frame, x, y) : engine::Color4B{0, 0, 0, 0};
}

engine::Color4B designPixel(engine::Vec2 designPoint) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect viewport = director->getViewportInFrame();
    const float scale = director->getDesignScale();
    const float x = viewport.origin.x + designPoint.x * scale;
    // Flips y: with a viewport at 0, height 640 and scale 2, design y 20 gives row 600.
    const float y = viewport.origin.y + viewport.size.height - designPoint.y * scale;
    // floor keeps -0.5 outside the frame at -1, where a plain cast would give 0.
    return framePixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

bool saveFrame(const std::string& path) {
    return engine::FrameRenderer::getInstance()->saveFrameToPng(path);
}

LogLines::LogLines() {
    // The sink holds this object's address, so the destructor must put the previous one back;
    // nested collectors must end in reverse order.
    _previous =
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { _lines.push_back(line); });
}

LogLines::~LogLines() {
    engine::setLogSink(std::move(_previous));
}

} // namespace pixelprobe
