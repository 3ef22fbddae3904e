/*
 * Resolves asset names against an ordered list of search entries and reads the files found into
 * memory. Entries are stored unresolved and joined to the root at each lookup, which is how a new
 * root reaches relative folders. Lookups by name go through findFile, which logs nothing;
 * fullPathForFilename adds the log line for a miss. One mutex guards the root, the entries and the
 * writable path. folderOf and isListed read that state without locking, so their callers hold the
 * mutex, while findFile works on a copy of the list and touches the disk unlocked.
 */
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty text stays empty instead of becoming "/", since an empty entry means the root itself; "ui"
// gives "ui/" and "ui/" is unchanged.
std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// With an error_code, a missing file or a closed folder gives false instead of an exception. Links
// are followed, so a link to a regular file counts.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string programName() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.filename().empty()) {
        return "engine-app";
    }
    return executable.filename().string();
}

// A relative XDG_DATA_HOME or HOME is passed over like an unset one. With only HOME=/home/user and
// a program called demo, the result is /home/user/.local/share/demo/.
std::string defaultWritablePath() {
    fs::path base;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && isAbsolute(dataHome)) {
        base = dataHome;
    } else if (const char* home = std::getenv("HOME"); home && isAbsolute(home)) {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code error;
        base = fs::temp_directory_path(error);
        if (error) {
            base = "/tmp";
        }
    }
    return asFolder((base / programName()).string());
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _searchEntries{""} {
    std::error_code error;
    const fs::path workingFolder = fs::current_path(error);
    _defaultRoot = asFolder(((error ? fs::path(".") : workingFolder) / "assets").string());
}

void FileUtils::setDefaultRoot(const std::string& directory) {
    std::lock_guard<std::mutex> lock(_mutex);
    _defaultRoot = asFolder(directory);
}

std::string FileUtils::getDefaultRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _defaultRoot;
}

// Plain concatenation works because asFolder ended the root with '/': root "/app/assets/" and
// entry "ui/" give "/app/assets/ui/".
std::string FileUtils::folderOf(const std::string& entry) const {
    return isAbsolute(entry) ? entry : _defaultRoot + entry;
}

// Compares resolved folders, so the root written out in full matches the entry "". The text is not
// normalised: "ui/" and "./ui/" count as two folders.
bool FileUtils::isListed(const std::string& entry) const {
    const std::string folder = folderOf(entry);
    return std::any_of(_searchEntries.begin(), _searchEntries.end(),
                       [&](const std::string& listed) { return folderOf(listed) == folder; });
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string entry = asFolder(path);
    // A listed folder keeps its place, even when front is true.
    if (isListed(entry)) {
        return;
    }
    if (front) {
        _searchEntries.insert(_searchEntries.begin(), entry);
    } else {
        _searchEntries.push_back(entry);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchEntries.clear();
    for (const std::string& path : paths) {
        const std::string entry = asFolder(path);
        if (!isListed(entry)) {
            _searchEntries.push_back(entry);
        }
    }
    // Names that start with a folder of the asset tree always resolve.
    if (!isListed("")) {
        _searchEntries.push_back("");
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> folders;
    folders.reserve(_searchEntries.size());
    for (const std::string& entry : _searchEntries) {
        folders.push_back(folderOf(entry));
    }
    return folders;
}

std::string FileUtils::findFile(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (isAbsolute(filename)) {
        return isRegularFile(filename) ? filename : std::string();
    }
    // getSearchPaths locks the mutex, which is not recursive, so findFile must not be called with
    // it held.
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string fullPath = findFile(filename);
    if (fullPath.empty()) {
        logWarning("file not found: \"%s\"", filename.c_str());
    }
    return fullPath;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !findFile(filename).empty();
}

bool FileUtils::readWhole(const std::string& filename, std::string& out) const {
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) {
        return false;
    }
    std::ifstream stream(fullPath, std::ios::binary);
    if (stream) {
        out.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    // A file that exists but does not open leaves the stream failed without eof, and ends here.
    if (!stream && !stream.eof()) {
        logWarning("cannot read file \"%s\"", fullPath.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string content;
    readWhole(filename, content);
    return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string content;
    readWhole(filename, content);
    return std::vector<uint8_t>(content.begin(), content.end());
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    }
    std::error_code error;
    // Creating the folder needs no shared state, so the lock is already released. The path is
    // returned even when this fails.
    fs::create_directories(path, error);
    if (error) {
        logWarning("cannot create the writable folder \"%s\": %s", path.c_str(), error.message().c_str());
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& directory) {
    std::lock_guard<std::mutex> lock(_mutex);
    // An empty directory stays empty here and brings back the default path.
    _writablePath = asFolder(directory);
}

} // namespace engine
