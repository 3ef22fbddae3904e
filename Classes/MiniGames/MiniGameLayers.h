#pragma once

namespace engine {
class Layer;
}

// A new game screen for the game index (0 hit the mice, 1 find the cat,
// 2 fishing); null for any other index or when the screen cannot be built.
engine::Layer* createMiniGameLayer(int index);
