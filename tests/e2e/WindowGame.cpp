/*
 * Drives the game as a separate process by running command-line tools: xdotool finds its window
 * and plays the mouse, and xwd takes its picture. A successful start must come first, as it
 * records the display variable and the window id that screenshots and mouse events then name. The
 * process id decides whether there is anything to stop, and the destructor stops the game too, so
 * a test that ends early leaves no game running.
 */
#include "WindowGame.h"

#include <cmath>
#include <csignal>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XwdPicture.h"

namespace {

constexpr const char* kWindowTitle = "^Quillmere$";
constexpr const char* kWindowSeconds = "30";
// A move waits about a frame, so the game sees each point as a headless road does.
constexpr const char* kMoveSeconds = "0.017";

// Rounds to the nearest whole pixel: 639.6 becomes "640", where a plain cast would give 639.
std::string pixelText(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

} // namespace

WindowGame::~WindowGame() {
    stop();
}

bool WindowGame::start(const std::string& program, const std::string& display, const std::string& dataFolder,
                       const std::string& logFile, std::string& error) {
    _display = "DISPLAY=" + display;
    _game = childprocess::start({program, "--data-dir", dataFolder},
                                {{_display, "SDL_AUDIODRIVER=dummy"}, logFile});
    if (_game <= 0) {
        error = "cannot start " + program;
        return false;
    }
    // With --sync the search itself waits for the window, and timeout ends it with a failing
    // status after kWindowSeconds, so a game that never opens one cannot hang the test.
    const childprocess::Finished found = childprocess::run(
        {"timeout", kWindowSeconds, "xdotool", "search", "--sync", "--name", kWindowTitle}, {_display});
    // The search prints one id per line and the first is kept; without a line break, find gives
    // npos and substr takes the whole output.
    _window = found.output.substr(0, found.output.find('\n'));
    if (found.status != 0 || _window.empty()) {
        // The process is still running here and _game still holds its id, so stop() can end it.
        error = "the game's window did not appear";
        return false;
    }
    return true;
}

engine::ImageData WindowGame::screenshot(std::string& error) const {
    const childprocess::Finished dump = childprocess::run({"xwd", "-id", _window, "-silent"}, {_display});
    if (dump.status != 0) {
        error = "xwd could not dump the window";
        return {};
    }
    return decodeXwd(dump.output, error);
}

// The whole way becomes the arguments of one xdotool call, so the pauses between events are its
// own sleeps and no process is started between two points. A Down at (640, 360) adds "mousemove
// --window <id> 640 360 mousedown 1 sleep 0.017".
bool WindowGame::play(const FingerWay& way) const {
    std::vector<std::string> command{"xdotool"};
    auto moveTo = [&](const engine::Vec2& pixel) {
        command.insert(command.end(),
                       {"mousemove", "--window", _window, pixelText(pixel.x), pixelText(pixel.y)});
    };
    for (const FingerWay::Step& step : way.steps()) {
        switch (step.kind) {
        case FingerWay::Kind::Down:
            moveTo(step.pixel);
            command.insert(command.end(), {"mousedown", "1", "sleep", kMoveSeconds});
            break;
        case FingerWay::Kind::Move:
            moveTo(step.pixel);
            command.insert(command.end(), {"sleep", kMoveSeconds});
            break;
        case FingerWay::Kind::Up:
            // The pointer moves before the release, so the button comes up at the step's own point
            // even when the last move ended elsewhere.
            moveTo(step.pixel);
            command.insert(command.end(), {"mouseup", "1", "sleep", kMoveSeconds});
            break;
        case FingerWay::Kind::Pause:
            command.insert(command.end(), {"sleep", std::to_string(step.seconds)});
            break;
        }
    }
    return childprocess::run(command, {_display}).status == 0;
}

// Returns -1 when no game is running. Resetting _game after the wait makes a second call harmless:
// it cannot signal a process id the system may have given to another process.
int WindowGame::stop() {
    if (_game <= 0) {
        return -1;
    }
    kill(_game, SIGTERM);
    const int status = childprocess::wait(_game);
    _game = -1;
    return status;
}
