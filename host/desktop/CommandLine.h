#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    std::optional<double> seconds; // game time to run before exiting
    std::string screenshotPath;    // empty: no screenshot
    int frameWidth = 1280;
    int frameHeight = 720;
    std::string dataDir; // empty: the user's data folder
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

// The data folder for the save store and photos: the option, else
// $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere. Created if needed;
// returns empty and sets `error` when it cannot be.
std::string prepareDataDir(const std::string& requested, std::string& error);

} // namespace desktop
