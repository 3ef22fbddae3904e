/*
 * Loads sprite sheets from plists and hands out their frames by name. A sheet is known by its full
 * path: adding it records the names it put into the shared frame map, and removing it takes out
 * those names. Retain and release count owners per sheet on top of that, and the last release ends
 * in the same removal. Removing a sheet also drops its name list and count, so it can be loaded
 * afresh.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/render/BracedNumbers.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A texture named in the metadata is looked for beside the plist first, then by its bare name.
// Without such a name, "ui/menu.plist" leads to "ui/menu.png".
Texture* loadSheetTexture(const std::string& plistPath, const PlistValue& root) {
    std::string textureName = root["metadata"]["textureFileName"].asString();
    if (textureName.empty()) {
        // Sheets without metadata use the plist's name with ".png".
        textureName = plistPath.substr(0, plistPath.find_last_of('.')) + ".png";
        return TextureCache::getInstance()->addImage(textureName);
    }
    const std::string besidePlist = folderOf(plistPath) + textureName;
    if (FileUtils::getInstance()->isFileExist(besidePlist)) {
        return TextureCache::getInstance()->addImage(besidePlist);
    }
    return TextureCache::getInstance()->addImage(textureName);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty() || _framesOfSheet.count(path)) {
        return;
    }
    const PlistValue root = parsePlistFile(path);
    if (!root["frames"].isDict()) {
        if (!root.isNone()) {
            logWarning("sprite sheet '%s' has no frames", plistFile.c_str());
        }
        return;
    }
    Texture* texture = loadSheetTexture(path, root);
    if (!texture) {
        return;
    }
    // Made only once the texture is there, so a sheet whose texture failed is tried again on the
    // next call. From here on the sheet counts as loaded, even if its frames are all skipped
    // below.
    std::vector<std::string>& names = _framesOfSheet[path];
    for (const auto& [name, entry] : root["frames"].asDict()) {
        float rect[4];
        if (!parseBracedNumbers(entry["frame"].asString(), rect, 4) || rect[2] < 0 || rect[3] < 0) {
            logWarning("sprite sheet '%s': frame '%s' has no rectangle", plistFile.c_str(), name.c_str());
            continue;
        }
        float offset[2] = {0, 0};
        parseBracedNumbers(entry["offset"].asString(), offset, 2);
        // Preset to the rectangle's own size, which together with a zero offset describes an
        // untrimmed frame.
        float source[2] = {rect[2], rect[3]};
        parseBracedNumbers(entry["sourceSize"].asString(), source, 2);
        // A name already cached is not listed for this sheet either, so removing the sheet leaves
        // the earlier frame in place.
        if (_frames.count(name)) {
            continue;
        }
        _frames[name] = SpriteFrame::create(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
                                            Vec2(offset[0], offset[1]), Size(source[0], source[1]));
        names.push_back(name);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !_frames.count(name)) {
        _frames[name] = frame;
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    const std::string path = loadedSheetPath(plistFile);
    if (!path.empty()) {
        removeSheet(path);
    }
}

void SpriteFrameCache::retainSpriteFramesWithFile(const std::string& plistFile) {
    addSpriteFramesWithFile(plistFile);
    const std::string path = loadedSheetPath(plistFile);
    if (!path.empty()) {
        // A new count starts at 0, so the first retain makes it 1, also for a sheet added earlier
        // without one.
        ++_ownersOfSheet[path];
    }
}

void SpriteFrameCache::releaseSpriteFramesFromFile(const std::string& plistFile) {
    const std::string path = loadedSheetPath(plistFile);
    if (path.empty()) {
        return;
    }
    const auto owners = _ownersOfSheet.find(path);
    // With two owners the first release counts 2 down to 1 and stops here; the second reaches 0
    // and goes on to removeSheet(). A sheet without a count goes there directly.
    if (owners != _ownersOfSheet.end() && --owners->second > 0) {
        return;
    }
    removeSheet(path);
}

std::string SpriteFrameCache::loadedSheetPath(const std::string& plistFile) const {
    if (!FileUtils::getInstance()->isFileExist(plistFile)) {
        return {};
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    return _framesOfSheet.count(path) ? path : std::string();
}

void SpriteFrameCache::removeSheet(const std::string& path) {
    const auto sheet = _framesOfSheet.find(path);
    if (sheet == _framesOfSheet.end()) {
        return;
    }
    // The names live in the sheet's entry, so they must be used before that entry is erased.
    for (const std::string& name : sheet->second) {
        _frames.erase(name);
    }
    _framesOfSheet.erase(sheet);
    _ownersOfSheet.erase(path);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _framesOfSheet.clear();
    _ownersOfSheet.clear();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return !loadedSheetPath(plistFile).empty();
}

// The cache keeps its reference; a caller that needs the frame beyond its removal must hold one of
// its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

} // namespace engine
