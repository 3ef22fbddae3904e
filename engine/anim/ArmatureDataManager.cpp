/*
 * Keeps two maps in step: armature name to data and source file, and file name to the armature
 * names it brought in. A file is resolved, read and parsed before either map changes, so a failed
 * load leaves no entry and the next call tries again. Removal follows the file's name list back
 * into the first map.
 */
#include "engine/anim/ArmatureDataManager.h"

#include "engine/anim/ArmatureJson.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFile(const std::string& file) {
    if (isArmatureFileAdded(file)) {
        return true;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        return false; // FileUtils said so
    }
    const std::string text = FileUtils::getInstance()->getStringFromFile(path);
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::string error;
    if (!parseArmatureJson(text, armatures, error)) {
        logWarning("armature: %s: %s", file.c_str(), error.c_str());
        return false;
    }
    // The key is the name as passed in, not the resolved path. The entry is made even for a file
    // with no armatures, so that file still counts as added.
    std::vector<std::string>& names = _armaturesOfFile[file];
    for (auto& armature : armatures) {
        names.push_back(armature->name);
        // The latest armature of a name wins, and the stored file name tells removeArmatureFile()
        // who owns the entry now.
        _armatures[armature->name] = {armature, file};
    }
    return true;
}

void ArmatureDataManager::removeArmatureFile(const std::string& file) {
    auto found = _armaturesOfFile.find(file);
    if (found == _armaturesOfFile.end()) {
        return;
    }
    for (const std::string& name : found->second) {
        auto armature = _armatures.find(name);
        // A later file may have replaced the armature of that name.
        if (armature != _armatures.end() && armature->second.file == file) {
            _armatures.erase(armature);
        }
    }
    _armaturesOfFile.erase(found);
}

bool ArmatureDataManager::isArmatureFileAdded(const std::string& file) const {
    return _armaturesOfFile.count(file) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = _armatures.find(name);
    return found == _armatures.end() ? nullptr : found->second.data;
}

void ArmatureDataManager::removeAll() {
    _armatures.clear();
    _armaturesOfFile.clear();
}

} // namespace engine
