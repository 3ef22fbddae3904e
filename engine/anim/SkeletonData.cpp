/*
 * Finds parts of the parsed skeleton by name. Skins, animations and attachments come back as
 * pointers into their containers, null when absent, while bones and slots come back as vector
 * indices, or -1.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

const SkeletonAttachmentData* SkeletonSkinData::find(int slot, const std::string& attachment) const {
    // An index outside this skin's slot table counts as nothing found, so callers need no range
    // check.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        return nullptr;
    }
    const auto& attachments = slots[slot];
    auto found = attachments.find(attachment);
    return found == attachments.end() ? nullptr : &found->second;
}

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

const SkeletonSkinData* SkeletonData::findSkin(const std::string& name) const {
    auto found = skins.find(name);
    return found == skins.end() ? nullptr : &found->second;
}

// The parser also calls this while the list is still growing, and then it sees only the bones
// added so far.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
