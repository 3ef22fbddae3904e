#include "engine/io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder, std::string& error,
                                                bool& heldElsewhere) {
    heldElsewhere = false;
    // A folder opens for reading even where it cannot be written, so a
    // read-only data folder is locked as well.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    int result;
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        heldElsewhere = errno == EWOULDBLOCK;
        error = heldElsewhere ? "another process holds it" : std::strerror(errno);
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(descriptor));
}

FolderLock::~FolderLock() {
    close(_descriptor);
}

} // namespace engine
