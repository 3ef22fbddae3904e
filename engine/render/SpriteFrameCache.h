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
    // Removes the frames the sheet added; a sheet never loaded is skipped.
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;

    // Null when absent, without a log line (callers scan numbered names).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::vector<std::string>> _framesOfSheet; // by the plist's full path
};

} // namespace engine
