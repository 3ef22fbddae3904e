/*
 * Adds a parabola to a straight relative move, and carries over position changes made by others
 * between updates.
 */
#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 offset, float height, unsigned jumps) {
    return createObject<JumpBy>(duration, offset, height, jumps);
}

float JumpBy::hopHeight(float progress, float height, unsigned jumps) {
    const float within = std::fmod(progress * static_cast<float>(jumps), 1.0f);
    // Progress below 0, as an elastic easing can give, makes fmod negative; adding 1 keeps the hop
    // phase in range.
    const float hop = within < 0 ? within + 1 : within;
    // The factor 4 makes the peak equal the height: two jumps at progress 0.25 give hop 0.5, and 4
    // * 0.5 * 0.5 is 1.
    return height * 4 * hop * (1 - hop);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float progress) {
    // Shifts the path by whatever moved the node since the last update.
    _start += _target->getPosition() - _previous;
    _previous =
        _start + Vec2(_offset.x * progress, _offset.y * progress + hopHeight(progress, _height, _jumps));
    _target->setPosition(_previous);
}

} // namespace engine
