#pragma once

namespace engine {
class Scene;
}

// A new scene of the title screen, where leaving the hall goes.
engine::Scene* createTitleScene();
