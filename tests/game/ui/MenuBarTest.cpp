/*
 * Checks what the menu bar shows and how it moves: coin counter, calendar, flying coins, the
 * fold-out hall menu and the sound switch. Saved values and shown values are separate, so tests
 * change the save first and then trigger the refresh or animation that brings the display up to
 * date. Timed tests stop shortly before and shortly after a change is due, which pins down its
 * moment from both sides.
 */
#include <cstdlib>

#include "MenuBarFixture.h"
#include "UI/NavMenuForm.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

using engine::Vec2;

namespace {

class MenuBar : public MenuBarTest {
protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        // Saved before the day starts, so that the new bar already reads 120.
        setCoins(120);
        day = startDay();
        menuBar = day->getNavForm();
        // A fatal failure in SetUp skips the test body, so the tests can use menuBar without
        // checking it.
        ASSERT_NE(menuBar, nullptr);
    }

    std::string counter() {
        return static_cast<engine::ui::TextAtlas*>(find(menuBar, "Label_Coin"))->getString();
    }
    // Takes the sprites directly under the bar for coins, so it relies on the bar having no other
    // sprite children.
    std::vector<engine::Sprite*> flyingCoins() { return childrenOf<engine::Sprite>(menuBar); }
    Vec2 home(const std::string& name) { return find(menuBar, name)->getPosition(); }

    GameScene* day = nullptr;
    NavMenuForm* menuBar = nullptr;
};

TEST_F(MenuBar, ShowsTheSavedCoinsAndFollowsEveryRefresh) {
    EXPECT_EQ(counter(), "120");
    setCoins(75);
    // Saving alone does not move the counter; this post makes it read the save again.
    engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshCoin);
    EXPECT_EQ(counter(), "75");
}

TEST_F(MenuBar, CalendarShowsTheFirstThreeDaysOnly) {
    const struct {
        int day;
        bool shown;
        const char* frame;
    } cases[] = {{0, true, "ui_hall_1.png"},
                 {1, true, "ui_hall_2.png"},
                 {2, true, "ui_hall_3.png"},
                 {3, false, ""},
                 {7, false, ""}};
    for (const auto& c : cases) {
        // Days count from 0 and pictures from 1, so day 2 shows ui_hall_3.png and from day 3 on
        // the calendar is hidden.
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, c.day);
        menuBar->refresh();
        EXPECT_EQ(find(menuBar, "Img_Calendar")->isVisible(), c.shown) << "day " << c.day;
        if (c.shown) {
            EXPECT_EQ(
                static_cast<engine::ui::ImageView*>(find(menuBar, "Img_Calendar_Day"))->getTextureName(),
                c.frame);
        }
    }
}

TEST_F(MenuBar, NoCoinFliesForACountBelowOneAndNoRandomNumberIsDrawn) {
    for (int count : {0, -3}) {
        // With the same seed the first number drawn is the same. Had the call drawn one, next
        // would be the second number of the row and differ from the fresh first one.
        std::srand(7);
        menuBar->playAddCoinAnimation(Vec2(300, 300), count);
        const int next = std::rand();
        std::srand(7);
        EXPECT_EQ(next, std::rand());
        EXPECT_TRUE(flyingCoins().empty());
    }
}

TEST_F(MenuBar, CoinsJumpThenFlyIntoTheCounterWhichShowsTheSavedTotal) {
    // The counter stays at 120 until the coins land and then shows the saved 150, not 120 plus the
    // three coins.
    setCoins(150);
    menuBar->playAddCoinAnimation(Vec2(300, 300), 3);
    ASSERT_EQ(flyingCoins().size(), 3u);
    EXPECT_FALSE(flyingCoins()[0]->isVisible());
    EXPECT_EQ(counter(), "120");
    app().advance(0.6f);
    EXPECT_TRUE(flyingCoins()[0]->isVisible());
    app().advance(1.1f);
    EXPECT_TRUE(flyingCoins().empty());
    EXPECT_EQ(counter(), "150");
    EXPECT_TRUE(played(34));
}

TEST_F(MenuBar, OneCoinJumpsStraightDown) {
    menuBar->playAddCoinAnimation(Vec2(300, 300), 1);
    engine::Sprite* coin = flyingCoins().at(0);
    // The jump is over and the flight has not begun. A single coin keeps its x and has dropped by
    // 71 to 130, to a y between 170 and 229.
    app().advance(0.85f);
    EXPECT_FLOAT_EQ(coin->getPositionX(), 300);
    EXPECT_GE(coin->getPositionY(), 300 - 130);
    EXPECT_LE(coin->getPositionY(), 300 - 71);
}

TEST_F(MenuBar, OpenFliesTheItemsOutAndAnUnclaimedTouchCollapsesEvenWhileTheyFly) {
    // Read before the tap, since the items fly out from this point and return to it when the menu
    // collapses.
    const Vec2 open = home("Btn_Open");
    app().tapNode(find(menuBar, "Btn_Open"));
    app().advance(0.6f);
    EXPECT_FALSE(find(menuBar, "Btn_Open")->isVisible());
    EXPECT_TRUE(find(menuBar, "Btn_Close")->isVisible());
    EXPECT_EQ(home("Btn_Home"), open + Vec2(120, 0));
    EXPECT_EQ(home("Btn_SoundOn"), open + Vec2(0, -240));
    EXPECT_TRUE(find(menuBar, "Btn_SoundOn")->isVisible());
    EXPECT_FALSE(find(menuBar, "Btn_SoundOff")->isVisible());

    // Still within the second of the expand: Close only squashes.
    app().tapNode(find(menuBar, "Btn_Close"));
    app().step();
    EXPECT_TRUE(find(menuBar, "Btn_Close")->isVisible());

    // A touch on an empty spot collapses the menu at once, within the same second in which the
    // Close button is still held back.
    app().tap(Vec2(480, 200));
    app().advance(0.6f);
    EXPECT_TRUE(find(menuBar, "Btn_Open")->isVisible());
    EXPECT_FALSE(find(menuBar, "Btn_Home")->isVisible());
    EXPECT_EQ(home("Btn_Home"), open);
}

TEST_F(MenuBar, SoundSwitchActsHalfASecondAfterItsRelease) {
    app().tapNode(find(menuBar, "Btn_Open"));
    app().advance(1.1f);
    app().tapNode(find(menuBar, "Btn_SoundOn"));
    // At 0.4 s the sound is still on and at 0.6 s it is off, which puts the switch at about half a
    // second.
    app().advance(0.4f);
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    app().advance(0.2f);
    EXPECT_FALSE(SoundManage::getInstance()->isSoundOn());
    EXPECT_FALSE(find(menuBar, "Btn_SoundOn")->isVisible());
    EXPECT_TRUE(find(menuBar, "Btn_SoundOff")->isVisible());

    app().advance(0.5f);
    app().tapNode(find(menuBar, "Btn_SoundOff"));
    app().advance(0.6f);
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(find(menuBar, "Btn_SoundOn")->isVisible());
    EXPECT_FALSE(find(menuBar, "Btn_SoundOff")->isVisible());
}

TEST_F(MenuBar, HallShowsTheHallMenuAndNothingButItsButtonsTakesATouch) {
    EXPECT_TRUE(find(menuBar, "Panel_HallMenu")->isVisible());
    EXPECT_FALSE(find(menuBar, "Panel_GameMenu")->isVisible());
    for (const char* panel : {"Panel_HallMenu", "Panel_GameMenu", "Panel_AdLayout"}) {
        // A panel that took touches would keep them from the screen below, so only the buttons may
        // claim them.
        EXPECT_FALSE(find(menuBar, panel)->isTouchEnabled()) << panel;
    }
    // The bar lies over the step screens and must let the back key through to them.
    EXPECT_FALSE(menuBar->isFormKeyboardEnabled());
}

} // namespace
