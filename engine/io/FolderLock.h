#pragma once

#include <memory>
#include <string>

namespace engine {

// An advisory, exclusive lock on a folder, held while the object lives and
// released by the system when the process ends, however it ends. Only other
// holders of such a lock are kept out; files in the folder stay usable.
class FolderLock {
public:
    // The lock, or null with `error` filled when another holder has it or the
    // folder cannot be opened. `heldElsewhere` tells the two apart.
    static std::unique_ptr<FolderLock> acquire(const std::string& folder, std::string& error,
                                               bool& heldElsewhere);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int descriptor) : _descriptor(descriptor) {}
    int _descriptor;
};

} // namespace engine
