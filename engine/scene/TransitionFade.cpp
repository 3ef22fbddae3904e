/*
 * Turns the time elapsed in a fade into a progress from 0 to 1, and that progress into the opacity
 * of the colour layer.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        logWarning("TransitionFade: no scene to fade to");
        return nullptr;
    }
    return initAndAutorelease(new TransitionFade(duration, scene, color));
}

TransitionFade::TransitionFade(float duration, Scene* scene, const Color3B& color)
    : _duration(std::max(0.0f, duration)), _inScene(scene), _fadeColor(color) {}

bool TransitionFade::init() {
    return Scene::init();
}

float TransitionFade::getProgress() const {
    // Also keeps the division below from running with a zero duration.
    if (_duration <= 0) {
        return 1;
    }
    return std::clamp(_elapsed / _duration, 0.0f, 1.0f);
}

uint8_t TransitionFade::getOverlayOpacity() const {
    const float progress = getProgress();
    // Climbs to 1 at the midpoint and falls again: progress 0.25 and 0.75 both give 0.5, hence
    // opacity 128.
    const float coverage = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    return static_cast<uint8_t>(std::clamp(coverage, 0.0f, 1.0f) * 255 + 0.5f);
}

} // namespace engine
