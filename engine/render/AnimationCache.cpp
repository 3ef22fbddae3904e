/*
 * Keeps one map from name to animation for the process, holding a reference to each entry until it
 * is replaced or removed.
 */
#include "engine/render/AnimationCache.h"

#include "engine/base/Log.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null leaves an animation already stored under the name in place.
    if (animation) {
        _animations[name] = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = _animations.find(name);
    if (found == _animations.end()) {
        logWarning("animation '%s' is not in the cache", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

} // namespace engine
