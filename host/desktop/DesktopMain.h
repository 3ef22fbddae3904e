#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Application.h"
#include "host/desktop/CommandLine.h"

namespace desktop {

using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

// A plain engine scene, for running the host before or without the game.
std::unique_ptr<engine::Application> makePlainApplication();

// Runs the application made by `factory` with the given options: a window
// unless headless, until the window closes, the game ends, or --seconds of
// game time have run. Returns the process exit code.
int runGame(const Options& options, const ApplicationFactory& factory);
int runGame(const Options& options);

} // namespace desktop
