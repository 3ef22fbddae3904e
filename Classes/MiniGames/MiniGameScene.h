#pragma once

namespace engine {
class Layer;
class Scene;
} // namespace engine

// A scene of the module holding one screen. Every touch and key that no
// screen of the module takes ends at the scene itself, so none of them reaches
// the host's listeners while the module is on top of the host's scene.
engine::Scene* createMiniGameScene(engine::Layer* screen);
