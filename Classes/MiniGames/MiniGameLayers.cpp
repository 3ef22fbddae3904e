#include "MiniGames/MiniGameLayers.h"

#include "engine/scene/Layer.h"

engine::Layer* createMiniGameLayer(int) {
    return nullptr;
}
