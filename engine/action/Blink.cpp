/*
 * Toggles visibility from the fractional part of progress times the blink count, and puts the
 * saved visibility back at the ends and on stop.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    return createObject<Blink>(duration, times);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _wasVisible = target->isVisible();
}

void Blink::update(float progress) {
    // With zero blinks the fraction below would stay 0 and keep the node hidden.
    if (progress >= 1 || progress <= 0 || _times == 0) {
        _target->setVisible(_wasVisible);
        return;
    }
    // Two blinks at progress 0.3 give 0.6, so the node is shown; at 0.1 they give 0.2, hidden.
    const float within = std::fmod(progress * static_cast<float>(_times), 1.0f);
    _target->setVisible(within >= 0.5f);
}

void Blink::stop() {
    if (_target) {
        _target->setVisible(_wasVisible);
    }
    ActionInterval::stop();
}

} // namespace engine
