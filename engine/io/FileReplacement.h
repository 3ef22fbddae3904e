#pragma once

#include <cstdio>
#include <string>

namespace engine {

// Writes a file through a temporary file in the same folder that is renamed
// over the target only once it is complete: a failed write leaves whatever
// was there before, and a target that exists but is not a regular file (a
// device, a folder, a link) is never written over or removed.
class FileReplacement {
public:
    FileReplacement() = default;
    // Removes the temporary file when the replacement was not committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Opens the temporary file; false with `error` filled when the target is
    // not a regular file or the temporary file cannot be made.
    bool begin(const std::string& target, std::string& error);
    // The temporary file to write into, between begin and commit.
    std::FILE* file() const { return _file; }
    // Closes the temporary file (synced) and renames it into place; false
    // with `error` filled, and the temporary file removed, on any failure.
    bool commit(std::string& error);

private:
    void discard();

    std::string _target;
    std::string _temporary;
    std::FILE* _file = nullptr;
};

} // namespace engine
