/*
 * Plays a skeleton's animations as a scene node. Loading takes the shared skeleton data, builds
 * this node's own Skeleton and reads the atlas with its page textures. Updates and track changes
 * only move the animation state and mark the pose dirty; the bones are computed when something
 * asks for them, through ensurePose(). A node whose skeleton failed to load stays usable: its
 * methods check for that and return null, false or empty values.
 */
#include "engine/anim/SkeletonNode.h"

#include <map>

#include "engine/anim/BoundsBuilder.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Skeleton files parsed once while any node uses them.
std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& jsonFile) {
    // Weak pointers let the data go with its last user, after which the next load parses the file
    // again. The key is the resolved path, so different spellings of one file share an entry.
    static std::map<std::string, std::weak_ptr<const SkeletonData>> cache;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(jsonFile);
    if (path.empty()) {
        return nullptr; // FileUtils said so
    }
    if (auto cached = cache[path].lock()) {
        return cached;
    }
    std::string error;
    auto data = parseSkeletonJson(FileUtils::getInstance()->getStringFromFile(path), error);
    if (!data) {
        logWarning("skeleton: %s: %s", jsonFile.c_str(), error.c_str());
        return nullptr;
    }
    // Only good data is stored, so a file that failed is read again at the next request.
    cache[path] = data;
    return data;
}

// Keeps the slash so that a file name can be appended directly: "fx/hero.atlas" gives "fx/", and a
// name without a slash gives an empty string.
std::string folderOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// The name getters return references, so their empty answer needs an object that outlives the
// call.
const std::string kNoName;

} // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return createObject<SkeletonNode>(jsonFile, atlasFile, scale);
}

// Only stores the arguments; the files are read in init().
SkeletonNode::SkeletonNode(std::string jsonFile, std::string atlasFile, float scale)
    : _jsonFile(std::move(jsonFile)), _atlasFile(std::move(atlasFile)), _scale(scale) {}

bool SkeletonNode::init() {
    if (!Node::init()) {
        return false;
    }
    if (!_jsonFile.empty() || !_atlasFile.empty()) {
        // The result is ignored on purpose of the return below: a failed load still gives a valid
        // node, just without a skeleton. With both names empty nothing is loaded, and
        // initWithFiles() can be called later.
        initWithFiles(_jsonFile, _atlasFile, _scale);
    }
    return true;
}

bool SkeletonNode::initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    _jsonFile = jsonFile;
    _atlasFile = atlasFile;
    _scale = scale;
    auto data = loadSkeletonData(jsonFile);
    if (!data) {
        return false;
    }
    _skeleton = std::make_unique<Skeleton>(std::move(data));
    // A missing or bad atlas doesn't fail the load. Regions are checked only after a good one, or
    // a single bad file would also bring a warning about regions.
    if (loadAtlas(atlasFile)) {
        reportMissingRegions(atlasFile);
    }
    _poseDirty = true;
    scheduleUpdate();
    return true;
}

bool SkeletonNode::loadAtlas(const std::string& atlasFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(atlasFile);
    if (path.empty()) {
        return false; // FileUtils said so
    }
    // An empty file is an atlas without regions: the regions it lacks are reported.
    const std::string text = FileUtils::getInstance()->getStringFromFile(path);
    std::string error;
    SkeletonAtlas atlas;
    if (!parseSkeletonAtlas(text, atlas, error)) {
        // The skeleton still plays (its timing drives the game); it only draws no regions.
        logWarning("skeleton: %s: %s", atlasFile.c_str(), error.c_str());
        return false;
    }
    // Parsing went into a local atlas, so a faulty file leaves the member untouched.
    _atlas = std::move(atlas);
    const std::string folder = folderOf(atlasFile);
    for (const std::string& page : _atlas.pages) {
        // Page names are relative to the atlas: "hero.png" in "fx/hero.atlas" is loaded as
        // "fx/hero.png".
        _pages.emplace_back(TextureCache::getInstance()->addImage(folder + page));
    }
    return true;
}

void SkeletonNode::reportMissingRegions(const std::string& atlasFile) const {
    for (const auto& [skinName, skin] : _skeleton->data().skins) {
        for (const auto& attachments : skin.slots) {
            for (const auto& [name, attachment] : attachments) {
                // Attachments that use a sprite frame have no region name and are passed over.
                if (!attachment.region.empty() && !_atlas.find(attachment.region)) {
                    logWarning("skeleton: %s has no region \"%s\"", atlasFile.c_str(),
                               attachment.region.c_str());
                    // Stops at the first missing region, so a wrong atlas gives one warning and
                    // not one per attachment.
                    return;
                }
            }
        }
    }
}

// Warns when the name is unknown, unlike hasAnimation(), which is meant for asking first.
const SkeletonAnimationData* SkeletonNode::findAnimation(const std::string& name) const {
    if (!_skeleton) {
        return nullptr;
    }
    const SkeletonAnimationData* animation = _skeleton->data().findAnimation(name);
    if (!animation) {
        logWarning("skeleton: %s has no animation \"%s\"", _jsonFile.c_str(), name.c_str());
    }
    return animation;
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* animation = findAnimation(name);
    if (!animation) {
        return nullptr;
    }
    _poseDirty = true;
    // The animation lives in the skeleton data, which _skeleton keeps alive.
    return _state.setAnimation(track, *animation, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* animation = findAnimation(name);
    if (!animation) {
        return nullptr;
    }
    _poseDirty = true;
    return _state.addAnimation(track, *animation, loop, delay);
}

TrackEntry* SkeletonNode::getCurrent(int track) const {
    return _state.getCurrent(track);
}

const std::string& SkeletonNode::getCurrentAnimationName(int track) const {
    const TrackEntry* entry = _state.getCurrent(track);
    return entry ? entry->getAnimationName() : kNoName;
}

void SkeletonNode::clearTrack(int track) {
    _state.clearTrack(track);
    _poseDirty = true;
}

void SkeletonNode::clearTracks() {
    _state.clearTracks();
    _poseDirty = true;
}

bool SkeletonNode::hasAnimation(const std::string& name) const {
    return _skeleton && _skeleton->data().findAnimation(name);
}

bool SkeletonNode::setSkin(const std::string& name) {
    if (!_skeleton) {
        return false;
    }
    // The pose isn't marked dirty, because a skin changes no bone: attachmentOf() looks the slot's
    // attachment up in the current skin when it is called.
    if (!_skeleton->setSkin(name)) {
        logWarning("skeleton: %s has no skin \"%s\"", _jsonFile.c_str(), name.c_str());
        return false;
    }
    return true;
}

const std::string& SkeletonNode::getSkinName() const {
    return _skeleton ? _skeleton->getSkinName() : kNoName;
}

void SkeletonNode::setEventListener(EventListener listener) {
    _state.setEventListener(std::move(listener));
}

// Brings the pose up to date first, so callers see current transforms. If they then change local
// bone values, they must call updateWorldTransforms() themselves for the world transforms to
// follow.
Skeleton* SkeletonNode::getSkeleton() const {
    ensurePose();
    return _skeleton.get();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    if (_skeleton) {
        scheduleUpdate();
    }
}

void SkeletonNode::update(float dt) {
    if (!_skeleton) {
        return;
    }
    // A listener may remove this node from its parent; it must outlive the update.
    RefPtr<SkeletonNode> keepAlive(this);
    _state.update(dt * _timeScale);
    // Set after the state has advanced: a listener called during that step may ask for the
    // skeleton, which clears the flag, and the pose would then stay behind.
    _poseDirty = true;
}

// Does the work at most once per change, however many callers ask. It is const so that getters can
// use it.
void SkeletonNode::ensurePose() const {
    if (!_skeleton || !_poseDirty) {
        return;
    }
    _state.apply(*_skeleton);
    // Must follow apply(), which sets the local values these transforms are made from.
    _skeleton->updateWorldTransforms();
    _poseDirty = false;
}

AffineTransform SkeletonNode::skeletonToNode() const {
    return AffineTransform::scaling(_scale, _scale);
}

// Bounds of what the slots show now, in this node's space. Slots showing nothing add nothing.
Rect SkeletonNode::getSkeletonBounds() const {
    if (!_skeleton) {
        return {};
    }
    ensurePose();
    BoundsBuilder bounds;
    for (int slot = 0; slot < static_cast<int>(_skeleton->slots().size()); ++slot) {
        if (const SkeletonAttachmentData* attachment = _skeleton->attachmentOf(slot)) {
            const AffineTransform toNode =
                _skeleton->attachmentTransform(slot, *attachment).then(skeletonToNode());
            bounds.add(toNode.applyToRect(pictureOf(*attachment).quad));
        }
    }
    return bounds.bounds();
}

} // namespace engine
