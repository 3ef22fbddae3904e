/*
 * Holds the changing state of one skeleton: local bone values, world transforms, slot attachments
 * and colors, and the chosen skin. Posing works in two steps: setToSetupPose() and
 * applyAnimation() write local values, then updateWorldTransforms() combines them along the bone
 * tree. attachmentTransform() reads those world transforms, so it gives stale results if the
 * second step is left out.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <typename Key> int keyAt(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key after time, so an exact hit counts as reached: with keys at
    // 0, 10 and 20, time 10 gives index 1. The keys must be sorted by time.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// Interpolation weight between key i and key i + 1 at `time`; 0 when held.
template <typename Key> float weightAt(const std::vector<Key>& keys, int i, float time) {
    // Before the first key, after the last one and on stepped keys there is nothing to blend
    // towards.
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()) || keys[i].stepped) {
        return 0;
    }
    const float span = keys[i + 1].time - keys[i].time;
    // Keys at 10 and 20 give 0.5 at time 15. A span of 0 or less would break the division, so it
    // jumps to the next key.
    return span <= 0 ? 1 : std::clamp((time - keys[i].time) / span, 0.0f, 1.0f);
}

// Needs at least one key; callers test for empty lists first. Times before the first key get that
// key's value.
template <typename Key, typename Value>
Value sample(const std::vector<Key>& keys, float time, Value lerp(Value, Value, float)) {
    const int at = keyAt(keys, time);
    const float weight = weightAt(keys, at, time);
    const int i = std::max(at, 0);
    // Returning here also keeps the last key from reading keys[i + 1] past the end.
    if (weight == 0) {
        return keys[i].value;
    }
    return lerp(keys[i].value, keys[i + 1].value, weight);
}

float lerpFloat(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec2 lerpVec2(Vec2 a, Vec2 b, float t) {
    return {lerpFloat(a.x, b.x, t), lerpFloat(a.y, b.y, t)};
}

Color4F lerpColor(Color4F a, Color4F b, float t) {
    return {lerpFloat(a.r, b.r, t), lerpFloat(a.g, b.g, t), lerpFloat(a.b, b.b, t), lerpFloat(a.a, b.a, t)};
}

} // namespace

// The sizes are read from the member _data, since the parameter has been moved from. That requires
// _data to be declared before _bones and _slots.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)), _bones(_data->bones.size()), _slots(_data->slots.size()) {
    _defaultSkin = _data->findSkin("default");
    _skin = _defaultSkin;
    setToSetupPose();
    updateWorldTransforms();
}

// Resets bones and slots but not the skin, and leaves world transforms as they were.
void Skeleton::setToSetupPose() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SkeletonBoneData& setup = _data->bones[i];
        Bone& bone = _bones[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        const SkeletonSlotData& setup = _data->slots[i];
        // Points at the name inside the shared data instead of copying it; null means the slot
        // shows nothing.
        _slots[i].attachment = setup.attachment.empty() ? nullptr : &setup.attachment;
        _slots[i].color = setup.color;
    }
}

AffineTransform Skeleton::localTransform(float x, float y, float rotation, float scaleX, float scaleY) {
    // Degrees clockwise, as for nodes.
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Each scale multiplies its own axis pair, and x and y are the translation. At 90 degrees c is
    // 0 and s is 1, giving about {0, -scaleX, scaleY, 0, x, y}.
    return {c * scaleX, -s * scaleX, s * scaleY, c * scaleY, x, y};
}

void Skeleton::updateWorldTransforms() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        const AffineTransform local = localTransform(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        const int parent = _data->bones[i].parent;
        // Uses the parent's transform from this same pass, so parents must come before their
        // children in the data.
        bone.world = parent >= 0 ? local.then(_bones[parent].world) : local;
    }
}

// Bone keys are relative to the setup pose: offsets and angles are added, scales multiplied, so a
// setup scale of 2 with a key of 1.5 gives 3. Channels without keys keep their present value,
// including one left by another animation, until setToSetupPose() is called.
void Skeleton::applyAnimation(const SkeletonAnimationData& animation, float time) {
    for (const SkeletonBoneTimeline& timeline : animation.bones) {
        const SkeletonBoneData& setup = _data->bones[timeline.bone];
        Bone& bone = _bones[timeline.bone];
        if (!timeline.translate.empty()) {
            const Vec2 offset = sample(timeline.translate, time, lerpVec2);
            bone.x = setup.x + offset.x;
            bone.y = setup.y + offset.y;
        }
        if (!timeline.rotate.empty()) {
            bone.rotation = setup.rotation + sample(timeline.rotate, time, lerpFloat);
        }
        if (!timeline.scale.empty()) {
            const Vec2 factor = sample(timeline.scale, time, lerpVec2);
            bone.scaleX = setup.scaleX * factor.x;
            bone.scaleY = setup.scaleY * factor.y;
        }
    }
    for (const SkeletonSlotTimeline& timeline : animation.slots) {
        Slot& slot = _slots[timeline.slot];
        if (!timeline.attachment.empty()) {
            // Attachments switch at their key and are not blended. Before the first key, the first
            // one applies already.
            const SkeletonAttachmentKey& key =
                timeline.attachment[std::max(keyAt(timeline.attachment, time), 0)];
            // The slot now points into the animation's own key, so the animation must outlive that
            // use.
            slot.attachment = key.visible ? &key.name : nullptr;
        }
        if (!timeline.color.empty()) {
            // Color keys replace the slot's color outright, unlike the bone channels.
            slot.color = sample(timeline.color, time, lerpColor);
        }
    }
}

const std::string& Skeleton::getSkinName() const {
    // Static, so the returned reference stays valid when no skin is set.
    static const std::string none;
    return _skin ? _skin->name : none;
}

bool Skeleton::setSkin(const std::string& name) {
    const SkeletonSkinData* skin = _data->findSkin(name);
    if (!skin) {
        return false;
    }
    _skin = skin;
    return true;
}

// The chosen skin may cover only some attachments; names it lacks fall back to the default skin.
// Null means the slot is empty or neither skin has the name.
const SkeletonAttachmentData* Skeleton::attachmentOf(int slot) const {
    const std::string* name = _slots[slot].attachment;
    if (!name) {
        return nullptr;
    }
    if (const SkeletonAttachmentData* found = _skin ? _skin->find(slot, *name) : nullptr) {
        return found;
    }
    return _defaultSkin ? _defaultSkin->find(slot, *name) : nullptr;
}

AffineTransform Skeleton::attachmentTransform(int slot, const SkeletonAttachmentData& attachment) const {
    const AffineTransform local =
        localTransform(attachment.x, attachment.y, attachment.rotation, attachment.scaleX, attachment.scaleY);
    // Goes from attachment space to the bone's space, then through the bone's world transform.
    return local.then(_bones[_data->slots[slot].bone].world);
}

} // namespace engine
