/*
 * Starts programs with posix_spawnp and collects their output and exit status. run does the whole
 * round: pipe, spawn, read to the end, reap. start leaves the child running, and its id must later
 * go to wait or stop, once to one of them, since both reap it. A failed start shows as -1 and not
 * as an exception.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace childprocess {
namespace {

// The test's environment with the given NAME=value lines in place of its own.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> lines = extra;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        // The name keeps its '=', so a given "PATH=/x" replaces "PATH=/bin" but leaves "PATHS=1"
        // alone.
        const std::string name = line.substr(0, line.find('=') + 1);
        bool replaced = false;
        for (const std::string& own : extra) {
            replaced = replaced || own.compare(0, name.size(), name) == 0;
        }
        if (!replaced) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The pointers lead into the strings themselves, so `texts` must outlive the list and stay
// unchanged. The closing null marks the end for the spawn call.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

// Works on local copies because argv and envp need writable char pointers; they have to live only
// until posix_spawnp returns. `command` must hold at least the program name.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t* actions) {
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(variables);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    return child;
}

// Whether the child ended within `seconds`, without reaping it.
bool endsWithin(pid_t child, double seconds) {
    // A process descriptor turns readable when the process ends, and polling it leaves the exit
    // status for wait. If none can be opened the answer is false, and stop goes on to SIGKILL.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (handle < 0) {
        return false;
    }
    pollfd ready{handle, POLLIN, 0};
    const int got = poll(&ready, 1, static_cast<int>(seconds * 1000));
    close(handle);
    return got == 1;
}

} // namespace

Finished run(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    Finished finished;
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that adddup2 puts on
    // stdout does not carry the flag and stays open.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return finished;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const pid_t child = spawn(command, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading: while it is open, read would never report
    // the end of the output.
    close(ends[1]);
    char buffer[65536];
    // Reads before reaping, because a child that fills the pipe blocks until someone empties it.
    // Zero means that the last write end was closed.
    for (ssize_t got; child > 0 && (got = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            finished.output.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(ends[0]);
    finished.status = child > 0 ? wait(child) : -1;
    return finished;
}

pid_t start(const std::vector<std::string>& command, const Options& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added, so stderr becomes a copy of the stdout
        // already sent to the file.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    if (options.closeInChild >= 0) {
        posix_spawn_file_actions_addclose(&actions, options.closeInChild);
    }
    const pid_t child = spawn(command, options.environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

int wait(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // Exit code 3 comes back as 3; a child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stop(pid_t child, double graceSeconds) {
    // An id of 0 or -1 would make kill signal a whole group of processes, so a failed start is
    // turned away here.
    if (child <= 0) {
        return;
    }
    kill(child, SIGTERM);
    if (!endsWithin(child, graceSeconds)) {
        kill(child, SIGKILL);
    }
    wait(child);
}

} // namespace childprocess
