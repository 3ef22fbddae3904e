/*
 * Turns the program's arguments into an Options value and settles which folder holds the player's
 * data. Parsing stops at the first mistake and reports it as text in the result, so the options
 * count only when the error is empty. Nothing is printed and no folder is touched while parsing;
 * prepareDataDir is the separate step that works on the disk.
 */
#include "host/desktop/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/render/Texture.h"

namespace desktop {
namespace {

// The whole text has to be one finite number, 0 or more. "1.5" passes; "1.5s" stops at the "s",
// "1e999" sets errno for overflow, and "inf" and "nan" parse but are not finite.
bool parseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && errno == 0 && std::isfinite(seconds) && seconds >= 0;
}

// A frame side the renderer can draw: 1 to the texture limit.
bool parseSide(const std::string& text, int& value) {
    // Five digits at most keeps the number at 99999 or less, so atoi cannot overflow. Signs and
    // spaces are refused by the digit test.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::atoi(text.c_str());
    return value > 0 && value <= engine::Texture::kMaxSide;
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height and fails. The width may already be written when the height is refused.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    return x != std::string::npos && parseSide(text.substr(0, x), width) &&
           parseSide(text.substr(x + 1), height);
}

} // namespace

std::string usage() {
    return "usage: quillmere [--headless] [--seconds N] [--screenshot FILE] [--size WxH] [--data-dir DIR]\n"
           "  --headless         run without a window or sound device\n"
           "  --seconds N        run N seconds of game time, then exit\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --size WxH         frame size in pixels, 1 to 16384 a side (default 1280x720)\n"
           "  --data-dir DIR     where the save store and photos go\n";
}

// An option given twice keeps its last value. Asking for help does not end the parsing, so a
// mistake after it is still reported.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves the index past it, so the loop does not
        // read it as an option. The argument is taken whatever it looks like, even with leading
        // dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(text)) {
                return result;
            }
            if (!parseSeconds(text, seconds)) {
                result.error = "bad value for --seconds: '" + text + "' (a number of seconds, 0 or more)";
                return result;
            }
            // Set even for 0, which asks for no game time at all; left unset, there is no time
            // limit.
            options.seconds = seconds;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotPath)) {
                return result;
            }
            if (options.screenshotPath.empty()) {
                result.error = "bad value for --screenshot: the file name is empty";
                return result;
            }
        } else if (arg == "--size") {
            if (!value(text)) {
                return result;
            }
            if (!parseSize(text, options.frameWidth, options.frameHeight)) {
                result.error = "bad value for --size: '" + text + "' (WIDTHxHEIGHT, each from 1 to " +
                               std::to_string(engine::Texture::kMaxSide) + ")";
                return result;
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) {
                return result;
            }
            if (options.dataDir.empty()) {
                result.error = "bad value for --data-dir: the folder name is empty";
                return result;
            }
        } else {
            result.error = "unknown option: " + arg;
            return result;
        }
    }
    return result;
}

// The first source that is not empty decides; a variable set to an empty text counts as unset.
std::string prepareDataDir(const std::string& requested, std::string& error) {
    std::filesystem::path dir;
    if (!requested.empty()) {
        dir = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // The game adds its own subfolder to the places it shares with other programs, while a
        // requested folder is used exactly as given.
        dir = std::filesystem::path(xdg) / "quillmere";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "quillmere";
    } else {
        // With neither variable set, the data goes below the folder the program was started in.
        dir = std::filesystem::current_path() / "quillmere-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that exists already is no error. The second test, which can throw, runs only after
    // creation reported success.
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create the data folder '" + dir.string() +
                "': " + (ec ? ec.message() : std::string("not a folder"));
        return {};
    }
    return dir.string();
}

} // namespace desktop
