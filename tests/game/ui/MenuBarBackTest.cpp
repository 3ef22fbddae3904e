/*
 * Follows requests to go back, from the back key, the menu buttons or a direct post, to the
 * question box and on to its answers. Yes leads from the hall to the title and from a step to the
 * hall, and empties the order; No leaves both the screen and the order as they were. Tests look
 * for the box in the running scene after letting game time pass where the way to it needs time.
 */
#include "Entity/ItemData.h"
#include "Entity/Player.h"
#include "MenuBarFixture.h"
#include "UI/AlertDialog.h"
#include "UI/NavMenuForm.h"
#include "engine/base/Value.h"
#include "engine/scene/TransitionFade.h"

namespace {

class MenuBarBack : public MenuBarTest {
protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        day = startDay();
        menuBar = day->getNavForm();
        // Gives the order some content, so that an empty list later proves a reset and a filled
        // one proves that nothing was touched.
        Player::getInstance()->addItemData(new ItemData(0, 1, engine::Vec2(10, 10)));
    }
    // Takes the last box added when several are open. With none it gives null, which find() passes
    // on as null.
    AlertDialog* box() {
        std::vector<AlertDialog*> boxes = onScene<AlertDialog>();
        return boxes.empty() ? nullptr : boxes.back();
    }
    void answer(const char* button) {
        app().tapNode(find(box(), button));
        // A button acts some time after its release, so the answer has no effect until this wait
        // is over.
        app().advance(0.4f);
    }

    GameScene* day = nullptr;
    NavMenuForm* menuBar = nullptr;
};

TEST_F(MenuBarBack, LeavingTheHallAsksAndYesGoesToTheTitleWithTheOrderReset) {
    app().pressBack();
    app().advance(0.3f);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMsgID(), 1);
    EXPECT_TRUE(box()->getIsConfirmButton());
    answer("Btn_No");
    EXPECT_EQ(app().runningScene(), day);
    EXPECT_FALSE(Player::getInstance()->getItemDatas().empty());

    // The home button of the hall menu asks the same.
    app().tapNode(find(menuBar, "Btn_Open"));
    // The buttons of the menu do not act during the second in which it expands, so the wait goes
    // just past it.
    app().advance(1.1f);
    app().tapNode(find(menuBar, "Btn_Home"));
    app().advance(0.3f);
    ASSERT_NE(box(), nullptr);
    answer("Btn_Yes");
    app().step();
    // The old scene may be gone by now, so day is only compared as an address and not used.
    EXPECT_NE(app().runningScene(), day);
    EXPECT_EQ(GameScene::running(), nullptr);
    EXPECT_TRUE(Player::getInstance()->getItemDatas().empty());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The marking and cutting step stands for every workshop step.
class MenuBarStepBack : public MenuBarBack {
protected:
    void SetUp() override {
        MenuBarBack::SetUp();
        // The step is opened directly instead of being played up to, so cloth and material are set
        // by hand first.
        Player::getInstance()->setClothID(1);
        Player::getInstance()->setMaterialID(3);
        day->showWinForm(WINDOW_LINE);
        app().advance(1.0f);
    }
    void pressBackButton() {
        app().tapNode(find(menuBar, "Btn_Back"));
        app().advance(0.8f);
    }
};

TEST_F(MenuBarStepBack, BackAsksWithItsSoundNoKeepsTheStepAndYesResetsTheOrderAndReturnsToTheHall) {
    EXPECT_TRUE(find(menuBar, "Panel_GameMenu")->isVisible());
    EXPECT_FALSE(find(menuBar, "Panel_HallMenu")->isVisible());
    // Forgets the sounds of the setup, so that sound 106 can only come from the press that
    // follows.
    sounds.clear();
    pressBackButton();
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMsgID(), 1);
    EXPECT_TRUE(played(106));
    answer("Btn_No");
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_LINE);
    EXPECT_FALSE(Player::getInstance()->getItemDatas().empty());

    // The second question is asked with the key, so both ways of going back are covered.
    app().pressBack();
    app().advance(0.3f);
    answer("Btn_Yes");
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_HALL);
    EXPECT_EQ(day->getCurrentForm(), day->getHallForm());
    EXPECT_TRUE(Player::getInstance()->getItemDatas().empty());
    EXPECT_TRUE(find(menuBar, "Panel_HallMenu")->isVisible());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MenuBarStepBack, WhileBackIsNotAllowedNeitherTheKeyNorTheButtonAsks) {
    menuBar->setIsCanBack(false);
    sounds.clear();
    // Needs no wait of its own: the 0.8 s in pressBackButton() would also let a box asked for by
    // the key appear.
    app().pressBack();
    pressBackButton();
    EXPECT_EQ(box(), nullptr);
    EXPECT_FALSE(played(106));
    // With the flag set again the same press asks, which shows that the flag alone kept it silent.
    menuBar->setIsCanBack(true);
    pressBackButton();
    EXPECT_NE(box(), nullptr);
}

TEST_F(MenuBarBack, ATipBoxShowsThePostedKindWithOKOnly) {
    // A post without a number opens no box. With a boxed 22 the number becomes the message id, and
    // the box is there as soon as the post returns.
    engine::NotificationCenter::getInstance()->postNotification(NavMenuForm::kDialogTip);
    EXPECT_EQ(box(), nullptr);
    engine::NotificationCenter::getInstance()->postNotification(NavMenuForm::kDialogTip,
                                                                engine::BoxedInt::create(22));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMsgID(), 22);
    EXPECT_FALSE(box()->getIsConfirmButton());
}

TEST_F(MenuBarBack, ABackRequestWhileTheDayIsNotRunningIsDropped) {
    // Keeps the bar alive after its scene has been replaced, so that it is still there to hear the
    // post.
    engine::RefPtr<NavMenuForm> keep(menuBar);
    engine::Scene* other = engine::Scene::create();
    app().runScene(other);
    engine::NotificationCenter::getInstance()->postNotification(ENotify_Finish_GoBackMenu);
    app().advance(0.5f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(app().runningScene(), other);
}

TEST_F(MenuBarBack, TheBackKeyDuringTheFadeIntoANewDayAsksNothing) {
    app().runScene(engine::Scene::create());
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, GameScene::scene()));
    // Halfway through the one-second fade. After the press another second passes, 1.5 s in all, so
    // the new day is running when the box is looked for.
    app().advance(0.5f);
    app().pressBack();
    app().advance(1.0f);
    ASSERT_NE(GameScene::running(), nullptr);
    EXPECT_EQ(box(), nullptr);
}

} // namespace
