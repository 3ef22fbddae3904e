#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Named sprite frames shared by every screen, loaded from sheets (see
// docs/sheet-format.md). A name already cached keeps its first frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet; a missing or broken sheet adds nothing
    // and logs one line.
    void addSpriteFramesWithFile(const std::string& plistFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Removes the frames the sheet added, whoever still uses it; a sheet
    // never loaded is skipped.
    void removeSpriteFramesFromFile(const std::string& plistFile);
    // A sheet shared by several owners: each retain adds it if need be and
    // counts one owner more; each release counts one fewer, and the frames go
    // with the last owner (at once for a sheet added without a retain).
    void retainSpriteFramesWithFile(const std::string& plistFile);
    void releaseSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

    // Null when absent, without a log line (callers scan numbered names).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

private:
    SpriteFrameCache() = default;
    // The loaded sheet's full path, or empty when it is not loaded.
    std::string loadedSheetPath(const std::string& plistFile) const;
    void removeSheet(const std::string& path);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::vector<std::string>> _framesOfSheet; // by the plist's full path
    std::map<std::string, int> _ownersOfSheet;                      // retained sheets only
};

} // namespace engine
