/*
 * Plays find-the-cat from the module's list to its game-over board by looking up widgets by name
 * in the running scene and tapping them. The scene returned by startFindTheCat is what
 * winFindTheCat plays, one pick per wave, and quit then leaves the board.
 */
#include "MiniGameHands.h"

#include "MiniGames/FindCatBox.h"
#include "MiniGames/MiniFindCatScene.h"

namespace {

// The list's second game, as the module's list table orders them.
constexpr const char* kFindTheCatItem = "Item_2";
// A wave's stars fly to the score before the next wave is dealt.
constexpr float kWaveEnd = 1.9f;

} // namespace

engine::ui::Widget* MiniGameHands::onScreen(const std::string& name) const {
    return GameRoad::widget(_road.app().runningScene(), name);
}

MiniFindCatScene* MiniGameHands::startFindTheCat() {
    engine::ui::Widget* item = onScreen(kFindTheCatItem);
    if (!item) {
        return nullptr;
    }
    _road.tap(item);
    // The step lets the tap take effect before the start button is looked up in what is then the
    // running scene.
    _road.app().step();
    engine::ui::Widget* start = onScreen("Button_Start");
    if (!start) {
        return nullptr;
    }
    _road.tap(start);
    _road.app().step();
    return _road.screen<MiniFindCatScene>();
}

// Taps the first box in the wanted state, but only once the game waits for a pick. False means
// that this phase did not come within 30 seconds or that no box matched.
bool MiniGameHands::pick(MiniFindCatScene* game, bool withCat) {
    if (!_road.waitFor([game] { return game->getPhase() == MiniFindCatScene::kPhaseWaitingForPick; }, 30)) {
        return false;
    }
    const BOXSTATE wanted = withCat ? BOX_WITH_CAT : BOX_EMPTY;
    for (const auto& node : game->getMovingNodes()) {
        auto* box = static_cast<Box*>(node.get());
        if (box->getState() == wanted) {
            _road.tap(box);
            return true;
        }
    }
    return false;
}

bool MiniGameHands::winFindTheCat(MiniFindCatScene* game) {
    while (game->getScore() < game->getTargetScore()) {
        if (!pick(game, true)) {
            return false;
        }
        _road.wait(kWaveEnd);
    }
    // Reaching the target does not end the loop's game by itself here; an empty box is picked on
    // purpose to bring up the board.
    if (!pick(game, false)) {
        return false;
    }
    _road.wait(3.5f); // the game-over board has come in
    return game->getState() == MiniBaseLayer::kOver;
}

void MiniGameHands::quit() {
    if (engine::ui::Widget* quit = onScreen("Button_Quit")) {
        _road.tap(quit);
        _road.app().step(2);
    }
}
