/*
 * Swaps a recording sink into the engine's log on construction and puts the earlier sink back on
 * destruction, so a test can count and search the lines logged in between.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        _previous =
            engine::setLogSink([this](engine::LogLevel, const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(_previous)); }
    // The installed sink captures this object's address, so a copy would not receive any lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    size_t count() const { return _lines.size(); }

private:
    engine::LogSink _previous;
    std::vector<std::string> _lines;
};
