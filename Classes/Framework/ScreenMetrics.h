#pragma once

#include "engine/base/Math.h"

// The layout floats, written once when the window is ready. Screens read
// GAME_SCALE_X and GAME_SCALE_Y; the others only go to the start-up log.
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
extern float GAME_SCALE;
extern float GAME_DESTINY;
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;

// The design size chosen for a frame, on the 960 x 640 base design.
class ScreenMetrics {
public:
    float designWidth = 960;
    float designHeight = 640;
    float scaleX = 1;
    float scaleY = 1;
    float scale = 1;
    float destiny = 0;
    float destinyX = 1;
    float destinyY = 1;

    // windowSize is the engine's window size before a design size is set
    // (the frame size); frameSize is the view's frame in pixels.
    static ScreenMetrics fromWindow(engine::Size windowSize, engine::Size frameSize);

    // Writes the globals and publishes the design size to other threads.
    void apply() const;

    // The design size, safe to read from any thread (the host asks for it).
    static engine::Size publishedDesignSize();
};
