#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// The parsed content of a skeleton file (docs/skeleton-format.md). Shared,
// read-only, between every node made from the same file.

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment; // empty: none
    Color4F color;
};

// A picture hung on a slot: an atlas region or a sprite frame, centred at (x, y) in its bone's space.
struct SkeletonAttachmentData {
    std::string name;
    std::string region;
    std::string frame;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = -1, height = -1; // negative: the picture's own size
};

struct SkeletonSkinData {
    std::string name;
    // Per slot index: attachment name -> attachment.
    std::vector<std::unordered_map<std::string, SkeletonAttachmentData>> slots;

    const SkeletonAttachmentData* find(int slot, const std::string& attachment) const;
};

struct SkeletonVec2Key {
    float time = 0;
    Vec2 value;
    bool stepped = false;
};

struct SkeletonFloatKey {
    float time = 0;
    float value = 0;
    bool stepped = false;
};

struct SkeletonColorKey {
    float time = 0;
    Color4F value;
    bool stepped = false;
};

struct SkeletonAttachmentKey {
    float time = 0;
    bool visible = true;
    std::string name;
};

struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonVec2Key> translate;
    std::vector<SkeletonFloatKey> rotate;
    std::vector<SkeletonVec2Key> scale;
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonAttachmentKey> attachment;
    std::vector<SkeletonColorKey> color;
};

struct SkeletonEventData {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
    std::vector<SkeletonEventData> events; // sorted by time
};

struct SkeletonData {
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::map<std::string, SkeletonSkinData> skins; // always holds "default"
    std::map<std::string, SkeletonAnimationData> animations;

    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    const SkeletonSkinData* findSkin(const std::string& name) const;
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
};

} // namespace engine
