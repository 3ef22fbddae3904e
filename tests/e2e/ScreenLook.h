#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameRoad.h"
#include "engine/base/Math.h"
#include "engine/io/ImageCodec.h"

// A box of frame pixels, origin top-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a screen of the headless game looks like over a short while: its first
// frame, and which of its pixels moved in the frames sampled after it (a
// swaying curtain, an idle customer, a guide hand). A window showing the same
// moment agrees with it on every pixel that stays put.
struct ScreenLook {
    std::string name;
    engine::ImageData frame;
    std::vector<uint8_t> moving; // per pixel of the frame
    PixelBox box;                // the part of the frame compared
};

// How far a window's picture is from a look, over the look's still pixels in its box.
struct Likeness {
    size_t compared = 0;
    size_t alike = 0;
    int worst = 0; // largest channel difference
    double share() const { return compared ? static_cast<double>(alike) / compared : 0; }
    // Most of the box is still, and nearly every still pixel agrees.
    bool matches() const;
};

// The frame as the window would show it now.
engine::ImageData drawnFrame();
// A design point as a frame pixel, and a node's world box as frame pixels (grown by `margin`).
engine::Vec2 framePixelOf(const engine::Vec2& designPoint);
PixelBox frameBoxOf(const engine::Node* node, int margin = 0);

// Samples the screen `samples` times over `seconds` of game time (the road goes on meanwhile).
ScreenLook lookAt(GameRoad& road, const std::string& name, float seconds, int samples, PixelBox box = {});
Likeness compare(const ScreenLook& look, const engine::ImageData& picture);
// The picture with its differences from the look painted red and the moving pixels dimmed.
engine::ImageData differences(const ScreenLook& look, const engine::ImageData& picture);
