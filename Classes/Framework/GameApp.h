#pragma once

#include <functional>

#include "engine/scene/Application.h"

namespace engine {
class Scene;
}

// The game's application object: chooses the design resolution when the
// window is ready, installs the search paths, writes the first-run values
// and runs the first scene.
class GameApp : public engine::Application {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Search paths in front of the ones the window-ready hook added, and the
    // first-run values (275 coins, day 0) when they are not written yet.
    void initGameConfig();

    // Replaces the first scene, the start-up loading screen (tests); null restores it.
    static void setFirstSceneFactory(SceneFactory factory);
};
