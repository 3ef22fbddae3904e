#pragma once

#include <string>
#include <sys/types.h>

#include "FingerWay.h"
#include "engine/io/ImageCodec.h"

// The game program in its real window on an X display, seen through window
// dumps (xwd) and played with real mouse events (xdotool).
class WindowGame {
public:
    WindowGame() = default;
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Starts `program` with its data in `dataFolder`, what it says going to `logFile`, and waits for
    // its window. The audio goes to SDL's dummy device.
    bool start(const std::string& program, const std::string& display, const std::string& dataFolder,
               const std::string& logFile, std::string& error);
    // The window's picture now; empty with `error` set when it cannot be taken.
    engine::ImageData screenshot(std::string& error) const;
    // Mouse events along the way, the left button as the finger, in real time.
    bool play(const FingerWay& way) const;
    // Closes the game the way a desktop does (SIGTERM); its exit status.
    int stop();

private:
    std::string _display;
    std::string _window;
    pid_t _game = -1;
};
