#pragma once

#include <string>
#include <sys/types.h>

// A virtual X server for a window test: Xvfb on a display number it picks
// itself among the free ones, with one screen of the given size. It is
// stopped when this goes.
class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False with `error` set when the server cannot start; `logFile` keeps what it says.
    bool start(int width, int height, const std::string& logFile, std::string& error);
    // The DISPLAY value, such as ":1".
    const std::string& name() const { return _name; }

private:
    pid_t _server = -1;
    std::string _name;
};
