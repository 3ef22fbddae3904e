/*
 * Starts an X server as a child process and learns its display number through a pipe. The server
 * is told the write end's number on its command line; start() then waits at the read end, so it
 * returns only after the server has reported, ended or run out of time. The destructor stops the
 * child.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "support/FileText.h"

namespace {

// Limits each wait for one more byte, not the reading of the whole number.
constexpr int kStartMilliseconds = 20000;

std::string lastLines(const std::string& file) {
    const std::string all = testsupport::readFileText(file);
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

// The display number the server writes once it takes connections; empty when it ends or is too slow.
std::string readDisplayNumber(int pipeEnd) {
    std::string number;
    pollfd ready{pipeEnd, POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, kStartMilliseconds) == 1 && read(pipeEnd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    // Digits cut short by end of file or the time limit are dropped, as they could name another
    // display.
    return c == '\n' ? number : std::string();
}

} // namespace

XvfbDisplay::~XvfbDisplay() {
    childprocess::stop(_server);
}

bool XvfbDisplay::start(int width, int height, const std::string& logFile, std::string& error) {
    int ends[2];
    if (pipe(ends) != 0) {
        error = "no pipe for the display number";
        return false;
    }
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    _server = childprocess::start(
        {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten", "tcp"},
        {{}, logFile, ends[0]});
    // While this copy stayed open, a server that died would cause no end of file and the read
    // would wait out its limit.
    close(ends[1]);
    const std::string number = _server > 0 ? readDisplayNumber(ends[0]) : std::string();
    close(ends[0]);
    if (number.empty()) {
        error = _server > 0 ? "Xvfb did not start: " + lastLines(logFile) : "Xvfb is not installed";
        childprocess::stop(_server);
        _server = -1;
        return false;
    }
    _name = ":" + number;
    return true;
}
