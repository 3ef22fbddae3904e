#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

// The armatures of the registered armature files, by armature name.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads the file through the search paths the first time; later calls with
    // the same name do nothing. False, with one log line, when it cannot be read.
    bool addArmatureFile(const std::string& file);
    // Forgets the file's armatures; a file never added is ignored. Armatures
    // already made keep their data.
    void removeArmatureFile(const std::string& file);
    bool isArmatureFileAdded(const std::string& file) const;

    // Null when no registered file has an armature of that name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void removeAll();

private:
    ArmatureDataManager() = default;

    struct Entry {
        std::shared_ptr<const ArmatureData> data;
        std::string file;
    };
    std::map<std::string, Entry> _armatures;
    std::map<std::string, std::vector<std::string>> _armaturesOfFile;
};

} // namespace engine
