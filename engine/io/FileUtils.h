#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Finds asset files by name along an ordered list of search folders and
// reads them whole. Names are only ever joined to folders and handed to the
// file system: never run, never expanded.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The asset root: relative search folders are taken inside it. The
    // default is "assets" in the working folder.
    void setDefaultRoot(const std::string& directory);
    std::string getDefaultRoot() const;

    // The list starts as the root alone. front = true puts the folder before
    // everything added so far. A folder already in the list is not added
    // twice; relative folders follow the root when it changes.
    void addSearchPath(const std::string& path, bool front = false);
    // Replaces the list; the root is added at the end when none of the paths
    // is the root.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Full folder names in search order, each ending in '/'.
    std::vector<std::string> getSearchPaths() const;

    // First search folder in which the name is an existing file wins; an
    // absolute name is taken as it is. Empty and one log line when missing.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole-file reads; a missing or unreadable file gives an empty result
    // and one log line.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Folder for the save store and saved pictures, ending in '/', created
    // when first asked for. The default is a folder named after the program
    // under the user's data folder.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

private:
    FileUtils();
    std::string folderOf(const std::string& entry) const;
    bool isListed(const std::string& entry) const;
    std::string findFile(const std::string& filename) const;
    bool readWhole(const std::string& filename, std::string& out) const;

    mutable std::mutex _mutex;
    std::string _defaultRoot;
    std::vector<std::string> _searchEntries; // as given; "" is the root itself
    std::string _writablePath;
};

} // namespace engine
