#pragma once

#include <string>

#include "GameRoad.h"

class MiniFindCatScene;

// A player's hands in the mini-game module: the list, the preview, a game of
// find-the-cat played to its target and quitting back to the screen that
// opened the module.
class MiniGameHands {
public:
    explicit MiniGameHands(GameRoad& road) : _road(road) {}

    // From the list: the preview of find-the-cat and its start.
    MiniFindCatScene* startFindTheCat();
    // Finds the cat wave after wave until the score reaches the game's
    // target, then lets a wrong pick end the game.
    bool winFindTheCat(MiniFindCatScene* game);
    // Quit on the game-over board (the module goes back to its host).
    void quit();

    engine::ui::Widget* onScreen(const std::string& name) const;

private:
    bool pick(MiniFindCatScene* game, bool withCat);

    GameRoad& _road;
};
