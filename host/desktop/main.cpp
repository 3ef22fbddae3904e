/*
 * Turns the command line into options, settles the data folder and starts the game with both; a
 * bad argument or an unusable folder ends with status 2, help with 0.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Framework/GameApp.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillmere: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", desktop::usage().c_str());
        return 0;
    }
    std::string error;
    // The prepared folder replaces the one asked for, so runGame sees only the settled path.
    parsed.options.dataDir = desktop::prepareDataDir(parsed.options.dataDir, error);
    if (!error.empty()) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 2;
    }
    // Passing a factory leaves it to runGame when the game object is built.
    return desktop::runGame(
        parsed.options, []() -> std::unique_ptr<engine::Application> { return std::make_unique<GameApp>(); });
}
