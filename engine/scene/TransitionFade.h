#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene change that fades the old scene to a colour during the first half
// of its duration and the new scene in from it during the second half. The
// director runs its clock; the render module draws it from the state below.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());

    float getDuration() const { return _duration; }
    float getElapsed() const { return _elapsed; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // The outgoing scene while progress < 0.5, the incoming one after.
    bool isShowingInScene() const { return getProgress() >= 0.5f; }
    // Opacity of the colour drawn over the shown scene (255 at the middle).
    uint8_t getOverlayOpacity() const;
    const Color3B& getFadeColor() const { return _fadeColor; }

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }

    // Used by the director.
    void setOutScene(Scene* scene) { _outScene = scene; }
    void advance(float dt) { _elapsed += dt; }
    // Frame deltas are floats: a fade within a microsecond of its end is over.
    bool isFinished() const { return _elapsed + 1e-6f >= _duration; }

    bool init() override;

protected:
    TransitionFade(float duration, Scene* scene, const Color3B& color);

private:
    float _duration;
    float _elapsed = 0;
    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    Color3B _fadeColor;
};

} // namespace engine
