/*
 * Plays an animation's frames on a sprite by turning the action's progress into a frame index, and
 * sets the sprite's frame only when that index changes. Stopping puts back the frame remembered at
 * the start, if the animation asks for it.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return animation ? createObject<Animate>(animation) : nullptr;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() : 0), _animation(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = sprite && _animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
    // No index equals -1, so the update below sets the first frame even when the action is started
    // again.
    _shownFrame = -1;
    update(0);
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) {
        return;
    }
    const int count = static_cast<int>(frames.size());
    const float loops = static_cast<float>(std::max(1u, _animation->getLoops()));
    const float position = std::clamp(progress, 0.0f, 1.0f) * loops;
    // At full progress the fraction of the position would be 0 and show the first frame again, so
    // the last one is the default.
    int index = count - 1;
    if (position < loops) {
        // With 4 frames and 2 loops, progress 0.625 gives position 1.25, a quarter into the second
        // loop, so index 1.
        const float withinLoop = position - std::floor(position);
        index = std::min(count - 1, static_cast<int>(withinLoop * static_cast<float>(count)));
    }
    if (index != _shownFrame) {
        sprite->setSpriteFrame(frames[index].get());
        _shownFrame = index;
    }
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _originalFrame) {
        sprite->setSpriteFrame(_originalFrame.get());
    }
    _originalFrame = nullptr;
    ActionInterval::stop();
}

} // namespace engine
