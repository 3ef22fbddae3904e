/*
 * Shows a named armature as a node. initWithName() fetches the shared data, builds the animation,
 * sorts the bones for drawing and derives size and anchor from the bounds. After that, update()
 * hands the frame time to the animation, whose poses boneTransforms() turns into transforms in the
 * armature's space.
 */
#include "engine/anim/Armature.h"

#include <algorithm>
#include <numeric>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/BoundsBuilder.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

Armature* Armature::create(const std::string& name) {
    return createObject<Armature>(name);
}

// Even without data there is an animation object, so getAnimation() does not return null.
Armature::Armature() : _animation(std::make_unique<ArmatureAnimation>(this, nullptr)) {}

Armature::Armature(std::string name) : Armature() {
    _name = std::move(name);
}

bool Armature::init() {
    if (!Node::init()) {
        return false;
    }
    // An empty name is no failure: the node stays without an armature until initWithName() is
    // called.
    return _name.empty() || initWithName(_name);
}

bool Armature::initWithName(const std::string& name) {
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        logWarning("armature: no armature named \"%s\"", name.c_str());
        return false;
    }
    _name = name;
    _data = std::move(data);
    _animation = std::make_unique<ArmatureAnimation>(this, _data);
    _drawOrder.resize(_data->bones.size());
    std::iota(_drawOrder.begin(), _drawOrder.end(), 0);
    // Stable, so bones with equal z keep their order in the data.
    std::stable_sort(_drawOrder.begin(), _drawOrder.end(),
                     [this](int a, int b) { return _data->bones[a].z < _data->bones[b].z; });

    // Needs _data and the new _animation in place, since it may measure the setup pose.
    _bounds = measureBounds();
    setContentSize(_bounds.size);
    // A box from x = -20 with width 80 gives 20 / 80 = 0.25. An empty box gets 0 instead of a
    // division by zero.
    const float ax = _bounds.size.width > 0 ? -_bounds.origin.x / _bounds.size.width : 0;
    const float ay = _bounds.size.height > 0 ? -_bounds.origin.y / _bounds.size.height : 0;
    setAnchorPoint({ax, ay});
    scheduleUpdate();
    return true;
}

std::vector<AffineTransform>
Armature::boneTransforms(const std::vector<ArmatureAnimation::BonePose>& pose) const {
    std::vector<AffineTransform> world(pose.size());
    for (size_t i = 0; i < pose.size(); ++i) {
        const auto& p = pose[i];
        const AffineTransform local = Skeleton::localTransform(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        const int parent = _data->bones[i].parent;
        // Parents must come before their children in the bone list, because the parent's result is
        // read here.
        world[i] = parent >= 0 ? local.then(world[parent]) : local;
    }
    return world;
}

Rect Armature::measureBounds() const {
    if (_data->hasSize) {
        return {-_data->size.width / 2, -_data->size.height / 2, _data->size.width, _data->size.height};
    }
    const auto pose = _animation->setupPose();
    const auto world = boneTransforms(pose);
    BoundsBuilder bounds;
    for (size_t bone = 0; bone < pose.size(); ++bone) {
        bounds.add(world[bone].applyToRect(pictureOf(static_cast<int>(bone), 0).quad));
    }
    return bounds.bounds();
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    // A movement callback may remove this node from its parent; it must outlive the update.
    RefPtr<Armature> keepAlive(this);
    _animation->update(dt);
}

} // namespace engine
