#include <string>

#include <gtest/gtest.h>

#include "Framework/SaveManage.h"
#include "GameRoad.h"
#include "Hall/HomeForm.h"
#include "HallHands.h"
#include "MiniGameHands.h"
#include "MiniGames/MiniFindCatScene.h"
#include "UI/BuySuccessForm.h"

namespace {

// What a game won in the module pays the player back on the title.
constexpr int kMiniGameWinCoins = 50;

int storedCoins() {
    return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0);
}

// Before the first day: the title's mini-game entry, a game of find-the-cat
// won by touches, the reward on the title, then the day starts with it.
TEST(TitleMiniGame, AGameWonFromTheTitlePaysItsCoinsBeforeTheFirstDay) {
    GameRoad road({{1280, 720}, 28, std::string(QM_BINARY_DIR) + "/e2e-shots/title-minigame"});
    MiniGameHands module(road);
    ASSERT_TRUE(road.waitFor([&] { return road.screen<HomeForm>() && !road.fading(); }, 5));
    road.wait(1.2f);
    const int coinsBefore = storedCoins();

    road.tap(GameRoad::widget(road.screen<HomeForm>(), "Img_MiniGame"));
    ASSERT_TRUE(road.waitFor([&] { return road.screen<HomeForm>() == nullptr; }, 1));
    road.shoot("minigame-loading");
    road.wait(3.1f);
    road.shoot("minigame-list");
    MiniFindCatScene* game = module.startFindTheCat();
    ASSERT_NE(game, nullptr);
    road.wait(3.0f);
    road.shoot("find-the-cat");
    ASSERT_TRUE(module.winFindTheCat(game));
    road.shoot("find-the-cat-won");
    module.quit();

    ASSERT_TRUE(road.waitFor([&] { return road.screen<HomeForm>() && road.screen<BuySuccessForm>(); }, 2));
    road.wait(0.3f);
    road.shoot("title-reward");
    EXPECT_EQ(storedCoins(), coinsBefore + kMiniGameWinCoins);
    road.tap(GameRoad::widget(road.screen<BuySuccessForm>(), "Panel_BuySuccess"));
    road.wait(0.5f);
    EXPECT_EQ(road.screen<BuySuccessForm>(), nullptr);

    HallHands hall(road);
    road.tap(GameRoad::widget(road.screen<HomeForm>(), "Panel_StartGame"));
    ASSERT_TRUE(road.waitFor([&] { return hall.hall() && !road.fading(); }, 3));
    road.wait(0.6f);
    road.shoot("hall-after-the-game");
    EXPECT_EQ(storedCoins(), coinsBefore + kMiniGameWinCoins);
    for (const std::string& line : road.problems()) {
        ADD_FAILURE() << "logged: " << line;
    }
}

} // namespace
