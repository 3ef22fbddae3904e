/*
 * Maps a game index to the create() of its screen class, so that callers such as the preview
 * handle each game through the Layer base alone.
 */
#include "MiniGames/MiniGameLayers.h"

#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniHitMouseScene.h"

engine::Layer* createMiniGameLayer(int index) {
    switch (index) {
    case MINI_GAME_HIT_MOUSE:
        return MiniHitMouseScene::create();
    case MINI_GAME_FIND_CAT:
        return MiniFindCatScene::create();
    case MINI_GAME_FISHING:
        return MiniFishingScene::create();
    default:
        return nullptr;
    }
}
