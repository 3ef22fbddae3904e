/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target, so the
 * target's name leads to the old content or the complete new one. begin() opens the temporary file
 * and commit() flushes, closes and renames it. A failed commit, a new begin() or destruction
 * before a commit deletes it.
 */
#include "engine/io/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string systemError() {
    return std::strerror(errno);
}

// A name no other writer uses at the same time, in any process or thread.
std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".part-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

} // namespace

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::begin(const std::string& target, std::string& error) {
    discard();
    struct stat existing {};
    // lstat does not follow links, so a symbolic link at the target is refused too. A target that
    // does not exist yet passes.
    if (lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = "it exists and is not a regular file";
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        _temporary = temporaryNameFor(target);
        // 0666 under the umask, like any file the game creates.
        const int descriptor = open(_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            _file = fdopen(descriptor, "wb");
            if (!_file) {
                error = systemError();
                close(descriptor);
                discard();
                return false;
            }
            _target = target;
            return true;
        }
        // Only a name already taken is worth another attempt, which gets a new name from the
        // counter.
        if (errno != EEXIST) {
            break;
        }
    }
    error = "cannot create a file beside it: " + systemError();
    _temporary.clear();
    return false;
}

bool FileReplacement::commit(std::string& error) {
    if (!_file) {
        error = "nothing was written";
        return false;
    }
    // The data is forced to disk before the rename; otherwise a system crash could leave the
    // target's name on incomplete content.
    const bool flushed = std::fflush(_file) == 0 && !std::ferror(_file) && fsync(fileno(_file)) == 0;
    // Saved at once because fclose may overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(_file) == 0;
    _file = nullptr;
    if (!flushed || !closed) {
        error = std::strerror(flushed ? errno : writeError);
        discard();
        return false;
    }
    if (std::rename(_temporary.c_str(), _target.c_str()) != 0) {
        error = systemError();
        discard();
        return false;
    }
    // The rename used up the temporary name, so discard() must find nothing to delete.
    _temporary.clear();
    return true;
}

void FileReplacement::discard() {
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    if (!_temporary.empty()) {
        unlink(_temporary.c_str());
        _temporary.clear();
    }
}

} // namespace engine
