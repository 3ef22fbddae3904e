#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Programs an end-to-end test starts beside itself: the X server, the window
// tools, the game. Each is spawned (never forked, so the test's threads do
// not matter) with the test's environment plus the given NAME=value lines.
namespace childprocess {

struct Finished {
    int status = -1;    // exit status; -1 when it did not start or was ended by a signal
    std::string output; // what it wrote to stdout
};

// Runs a program (looked up on PATH) to its end.
Finished run(const std::vector<std::string>& command, const std::vector<std::string>& environment = {});

struct Options {
    std::vector<std::string> environment;
    // Where stdout and stderr go; empty: the test's own.
    std::string outputFile;
    // A descriptor the program keeps (the rest above stderr it keeps too unless marked close-on-exec).
    int closeInChild = -1;
};

// Starts a program and returns its process id, or -1.
pid_t start(const std::vector<std::string>& command, const Options& options);

// Waits for a started program; its exit status, or -1 when a signal ended it.
int wait(pid_t child);
// Ends a started program with SIGTERM, or SIGKILL after `graceSeconds`, and reaps it.
void stop(pid_t child, double graceSeconds = 5);

} // namespace childprocess
