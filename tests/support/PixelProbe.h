#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace engine

namespace pixelprobe {

// The pixel at column x, row y counted from the top; outside gives zeros.
engine::Color4B pixelAt(const engine::ImageData& image, int x, int y);
engine::Color4B pixelAt(const engine::Texture& texture, int x, int y);

// A picture filled with one premultiplied colour.
engine::ImageData solidImage(int width, int height, engine::Color4B premultiplied);
// A texture whose pixels are given row by row from the top.
engine::Texture* textureFromPixels(int width, int height, const std::vector<engine::Color4B>& premultiplied);

// Every channel within `tolerance` of the expected one.
testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 1);

// Saves a picture as PNG for looking at a failure; returns false on failure.
bool savePicture(const engine::ImageData& image, const std::string& path);

// A fresh empty folder under the system's temporary folder.
std::string makeTempFolder(const std::string& prefix);

// The frames of the director drawn by the engine's frame renderer: install
// it once in a test that reads pixels (the headless harness draws nothing
// otherwise).
void installFrameRenderer();
// The last frame drawn, RGBA premultiplied, top row first.
engine::ImageData captureFrame();
// A pixel of the last frame at a frame point (origin top-left).
engine::Color4B framePixel(int x, int y);
// The pixel of the last frame under a design point (origin bottom-left).
engine::Color4B designPixel(engine::Vec2 designPoint);
bool saveFrame(const std::string& path);

// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    const std::vector<std::string>& lines() const { return _lines; }
    size_t count() const { return _lines.size(); }

private:
    engine::LogSink _previous;
    std::vector<std::string> _lines;
};

} // namespace pixelprobe
