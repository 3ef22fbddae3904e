#pragma once

#include "host/desktop/CommandLine.h"

namespace desktop {

// Runs the game with the given options; returns the process exit code.
int runGame(const Options& options);

} // namespace desktop
