/*
 * Walks through the mini-game menus as a player would, from loading screen to list to preview, and
 * checks what the host underneath gets to see. Each test sends its taps or keys first, then steps
 * frames so that a scene change can take place, and reads the running scene last. The host's
 * counters and its list of results, kept by the fixture, show whether a touch, a key or an answer
 * came through.
 */
#include <string>

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "MiniGames/MiniGamePreview.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/ImageView.h"

using minitest::MiniGameTest;

namespace {

// A screen is recognised by the name of one widget in it, at any depth, so no scene class is
// needed. The scene must not be null.
bool runs(const engine::Scene* scene, const std::string& screenName) {
    return scene->findDescendantByName(screenName) != nullptr;
}

TEST_F(MiniGameTest, ClosingTheListAtOnceYieldsNotPlayedWithTheButtonSound) {
    openList();
    ASSERT_TRUE(runs(runningScene(), "ListView_Items"));
    tapWidget("Button_Close");
    app().step(2);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_NOT_PLAYED});
    EXPECT_EQ(runningScene(), hostScene.get());
    EXPECT_EQ(effectCount("button"), 1);
}

TEST_F(MiniGameTest, BackKeyOnTheListLeavesSilentlyAndStaysInTheModule) {
    openList();
    // Both presses come before the next frame, while the list is still closing. The single result
    // shows that the second one is not answered again, and the key count of 0 that neither reaches
    // the host.
    app().pressBack();
    app().pressBack();
    app().step(2);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_NOT_PLAYED});
    EXPECT_EQ(effectCount("button"), 0);
    EXPECT_EQ(hostKeyCount, 0);
    EXPECT_EQ(runningScene(), hostScene.get());
}

TEST_F(MiniGameTest, LoadingScreenTakesEveryTouchAndIgnoresTheBackKeyFor3Seconds) {
    openModule();
    app().tap(engine::Vec2(480, 320));
    app().tap(engine::Vec2(10, 10));
    app().pressBack();
    // 2.9 s stays short of the 3 s and the 0.2 s further down crosses it, so the two checks close
    // in on the moment of the change.
    app().advance(2.9f);
    EXPECT_FALSE(runs(runningScene(), "ListView_Items"));
    EXPECT_EQ(hostTouchCount, 0);
    EXPECT_EQ(hostKeyCount, 0);
    EXPECT_TRUE(results.empty());
    app().advance(0.2f);
    EXPECT_TRUE(runs(runningScene(), "ListView_Items"));
}

TEST_F(MiniGameTest, LoadingDotsCountUpEveryFifthOfASecond) {
    openModule();
    auto visibleDots = [this] {
        int count = 0;
        for (int i = 1; i <= 3; ++i) {
            count += widget("Image_Loading_Dot" + std::to_string(i))->isVisible() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(visibleDots(), 0);
    std::vector<int> seen;
    for (int tick = 0; tick < 5; ++tick) {
        app().advance(0.2f);
        seen.push_back(visibleDots());
    }
    // The first fifth still shows no dot. Each later one adds a dot, and after three the count
    // starts again at none, a cycle of four readings.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(MiniGameTest, LoadingScreenMakesRoomForANativeAd) {
    // Set before the module opens, because the hook reads this flag at the moment it is called.
    adLoaded = true;
    openModule();
    EXPECT_EQ(loadingAds, 1);
    engine::ui::Widget* loading = widget("Image_Loading");
    // The image hangs half its height plus 50 below the middle at 320: one 100 high would sit at
    // 320 - 50 - 50 = 220.
    EXPECT_FLOAT_EQ(loading->getPositionY(), 320 - loading->getContentSize().height / 2 - 50);
    app().advance(3.1f);
    EXPECT_EQ(adHides, 1);
}

TEST_F(MiniGameTest, ListShowsTheThreeGamesAcrossTheWindow) {
    openList();
    const char* icons[] = {"Minigames/HitMouse/mini_game_hitmouse.png",
                           "Minigames/FindCat/mini_game_findcat.png",
                           "Minigames/Fishing/mini_game_fishingt.png"};
    const float xs[] = {192, 480, 768};
    for (int i = 0; i < 3; ++i) {
        auto* item = dynamic_cast<engine::ui::ImageView*>(widget("Item_" + std::to_string(i + 1)));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), i);
        EXPECT_EQ(item->getTextureName(), icons[i]);
        EXPECT_FLOAT_EQ(item->getPositionX(), xs[i]);
    }
    EXPECT_EQ(hostTouchCount, 0);
}

TEST_F(MiniGameTest, SlidingOffAnItemRestoresItWithoutOpeningThePreview) {
    openList();
    engine::ui::Widget* item = widget("Item_2");
    const engine::Vec2 centre = testsupport::HeadlessApp::worldCentre(item);
    app().touchBegan(centre);
    EXPECT_FLOAT_EQ(item->getScale(), 1.1f);
    // Only y changes, so the finger leaves the item downwards and the touch ends outside it.
    app().touchMoved(engine::Vec2(centre.x, 40));
    app().touchEnded(engine::Vec2(centre.x, 40));
    app().step(2);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_TRUE(runs(runningScene(), "ListView_Items"));
    EXPECT_EQ(hostTouchCount, 0);
}

TEST_F(MiniGameTest, TwoTapsOnAnItemOpenOnePreview) {
    openList();
    engine::Scene* list = runningScene();
    tapWidget("Item_2");
    // The second tap arrives before any frame has run, with the list still on screen. One button
    // sound and an unchanged preview two frames later show that it was dropped.
    tapWidget("Item_2");
    app().step();
    engine::Scene* preview = runningScene();
    ASSERT_NE(preview, list);
    ASSERT_TRUE(runs(preview, "Image_Preview"));
    auto* title = dynamic_cast<engine::ui::ImageView*>(widget("Image_Name_Title"));
    EXPECT_EQ(title->getTextureName(), "Minigames/FindCat/ui_name_findcat.png");
    app().step(2);
    EXPECT_EQ(runningScene(), preview);
    EXPECT_EQ(effectCount("button"), 1);
}

TEST_F(MiniGameTest, PreviewBackKeyReturnsThroughLoadingToTheList) {
    openList();
    tapWidget("Item_1");
    app().step();
    ASSERT_TRUE(runs(runningScene(), "Image_Preview"));
    app().pressBack();
    app().step();
    EXPECT_TRUE(runs(runningScene(), "Image_Loading"));
    EXPECT_EQ(hostKeyCount, 0);
    app().advance(3.1f);
    EXPECT_TRUE(runs(runningScene(), "ListView_Items"));
    EXPECT_TRUE(results.empty());
}

TEST_F(MiniGameTest, PreviewOfAnUnknownGameStartsNothing) {
    openList();
    // The list tags its games 0 to 2, so 7 belongs to none of them.
    engine::Director::getInstance()->replaceScene(MiniGamePreview::createScene(7));
    app().step();
    engine::Scene* preview = runningScene();
    tapWidget("Button_Start");
    app().step(2);
    EXPECT_EQ(runningScene(), preview);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("HAS_RUN_MINIGAME", false));
}

} // namespace
