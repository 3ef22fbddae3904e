#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace engine {

// Animations stored by name for the whole program.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Replaces an animation stored under the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null and one log line when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name) { _animations.erase(name); }
    void removeAll() { _animations.clear(); }

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> _animations;
};

} // namespace engine
