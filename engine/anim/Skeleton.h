#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

// The pose of one skeleton: bones with their local values and world
// transforms, slots with what they show, and the current skin. Animations set
// the local values; updateWorldTransforms() turns them into transforms from
// bone space into the skeleton's space.
class Skeleton {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        AffineTransform world;
    };
    struct Slot {
        const std::string* attachment = nullptr; // null: shows nothing
        Color4F color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *_data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }

    void setToSetupPose();
    void updateWorldTransforms();
    // Poses the skeleton as the animation is at `time` (seconds into it), on top of what it is now.
    void applyAnimation(const SkeletonAnimationData& animation, float time);

    // False, and nothing changes, when the data has no skin of that name.
    bool setSkin(const std::string& name);
    const std::string& getSkinName() const;
    // What a slot shows now: looked up in the current skin, then in "default".
    const SkeletonAttachmentData* attachmentOf(int slot) const;
    // Transform from an attachment's picture space (centred) into the skeleton's space.
    AffineTransform attachmentTransform(int slot, const SkeletonAttachmentData& attachment) const;

    static AffineTransform localTransform(float x, float y, float rotation, float scaleX, float scaleY);

private:
    std::shared_ptr<const SkeletonData> _data;
    const SkeletonSkinData* _skin;
    const SkeletonSkinData* _defaultSkin;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

} // namespace engine
