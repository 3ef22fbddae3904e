/*
 * Checks how the scene of a day switches its step screens: which form is current, what survives a
 * switch, and what happens to guides, delayed calls, ads and notifications. Each test starts a
 * day, calls the scene directly and then advances game time, as delayed effects show only on later
 * frames. Posts are recorded by name and time through one shared observer, which is unregistered
 * before the day is taken down.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdJournalHost.h"
#include "DayTest.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "Framework/WexUtils.h"
#include "UI/GameScene.h"
#include "UI/UIGuideForm.h"
#include "engine/anim/Armature.h"
#include "engine/event/NotificationCenter.h"

namespace {

class GameSceneTest : public DayTest {
protected:
    void TearDown() override {
        // Removing by the observer drops all handlers of a test in one call. They point into the
        // fixture and into locals of the finished test, so none may hear a later post.
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        // A test may leave a host that writes into its own local vector. That vector is gone by
        // now, so the host is replaced before the base teardown runs.
        WexSDK::getInstance()->setHost(std::make_unique<DesktopSdkHost>());
        DayTest::TearDown();
    }

    // Writes down each post of the name with the time it arrived.
    void observe(const std::string& name) {
        // The handler outlives this call, so it keeps its own copy of the name.
        engine::NotificationCenter::getInstance()->addObserver(
            &observer,
            [this, name](engine::Ref*) {
                posts.push_back({name, app().elapsed()});
            },
            name);
    }

    struct Observer : engine::Ref {};
    Observer observer;
    // Kept in order of arrival, so that tests can compare both the order and the times.
    std::vector<std::pair<std::string, double>> posts;
};

TEST_F(GameSceneTest, ADayStartsOnTheKeptHallBelowTheOverlay) {
    GameScene* scene = startDay();
    ASSERT_NE(scene->getCurrentForm(), nullptr);
    EXPECT_EQ(scene->getCurrentForm(), scene->getHallForm());
    EXPECT_EQ(scene->getCurrentWindowID(), WINDOW_HALL);
    EXPECT_EQ(scene->getCurrentForm()->getLocalZOrder(), GameScene::kStepZ);
    ASSERT_NE(scene->getGuideForm(), nullptr);
    EXPECT_EQ(scene->getGuideForm()->getLocalZOrder(), GameScene::kGuideZ);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameSceneTest, IdsWithoutAStepScreenChangeNothing) {
    GameScene* scene = startDay();
    // A real switch hides the circle, so a circle that stays visible shows that the id was turned
    // away before anything was touched.
    scene->getGuideForm()->showCircle({200, 200});
    Form* hall = scene->getCurrentForm();
    for (int id : {-2, -1, 0, 5, 12, 24}) {
        scene->showWinForm(id);
        EXPECT_EQ(scene->getCurrentForm(), hall) << id;
        EXPECT_EQ(scene->getCurrentWindowID(), WINDOW_HALL) << id;
        EXPECT_TRUE(scene->getGuideForm()->getCircle()->isVisible()) << id;
    }
}

TEST_F(GameSceneTest, TheHallIsShownWithTheBannerAndNoInterstitial) {
    std::vector<std::string> ads;
    // Set before the day starts, so that the journal also holds the ads of the first showing of
    // the hall.
    WexSDK::getInstance()->setHost(std::make_unique<AdJournalHost>(&ads));
    GameScene* scene = startDay();
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back(), "banner shown");
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "interstitial"), 0);
    // Emptied so that the exact comparison below covers the return to the hall and nothing
    // earlier.
    ads.clear();
    scene->showWinForm(WINDOW_HALL);
    // Once by the hall coming back, once by the scene.
    EXPECT_EQ(ads, (std::vector<std::string>{"banner shown", "banner shown"}));
}

TEST_F(GameSceneTest, SwitchingStopsTheOldScreensActionsAndDelayedCallsAndKeepsTheHall) {
    GameScene* scene = startDay();
    Form* hall = scene->getCurrentForm();
    bool ran = false;
    Form::delayExecute(hall, 0.2f, [&] { ran = true; });
    // A mark on this instance: a hall that was built again or reset would not carry it.
    hall->setHomeText("kept");
    // The hall is switched to itself. Its pending call, due at 0.2 s, must be dropped, yet the
    // same form must come back running; 0.5 s leaves ample time for a call that was not stopped.
    scene->showWinForm(WINDOW_HALL);
    app().advance(0.5f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(scene->getCurrentForm(), hall);
    EXPECT_EQ(hall->getHomeText(), "kept");
    EXPECT_TRUE(hall->isRunning());
}

TEST_F(GameSceneTest, SwitchingHidesEveryGuide) {
    GameScene* scene = startDay();
    UIGuideForm* guide = scene->getGuideForm();
    scene->startGuide({100, 100}, {400, 500});
    guide->showClickGuide({300, 300});
    guide->showTapGuide({200, 200});
    scene->showCircleGuide({250, 250});
    // Gives the hands time to leave their places, so that finding them there later means they were
    // put back.
    app().advance(0.5f);
    scene->showWinForm(WINDOW_HALL);
    app().step(2);
    EXPECT_FALSE(guide->isGuideActive());
    EXPECT_FALSE(guide->getCircle()->isVisible());
    for (engine::Node* hand : {guide->getSlideHand(), guide->getClickHand(), guide->getTapHand()}) {
        // The home text of a hand holds its starting point as text, and toPoint turns it into a
        // position to compare with.
        EXPECT_EQ(hand->getPosition(), wex::WexUtils::toPoint(hand->getHomeText())) << hand->getName();
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0u) << hand->getName();
    }
}

TEST_F(GameSceneTest, ADelayedNotificationArrivesATenthLaterAfterTheHallHasEntered) {
    GameScene* scene = startDay();
    observe(ENotify_GotoCheckOut);
    bool hallRunningAtPost = false;
    // The probe reads the state of the hall at the moment of the post, which a check after the
    // wait could not tell.
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Ref*) { hallRunningAtPost = scene->getHallForm()->isRunning(); }, "Probe");
    const double start = app().elapsed();
    scene->showWinForm(WINDOW_HALL);
    scene->delaySendNotification(ENotify_GotoCheckOut);
    scene->delaySendNotification("Probe");
    EXPECT_TRUE(posts.empty());
    app().advance(0.3f);
    ASSERT_EQ(posts.size(), 1u);
    // The wait is 0.1 s and ends on a frame. With one frame added and 1.5 frames of tolerance, the
    // post may come from half a frame before 0.1 s to 2.5 frames after it.
    EXPECT_NEAR(posts[0].second - start, 0.1 + testsupport::HeadlessApp::kFrameSeconds,
                1.5 * testsupport::HeadlessApp::kFrameSeconds);
    EXPECT_TRUE(hallRunningAtPost);
}

TEST_F(GameSceneTest, TwoDelayedNotificationsCloseTogetherPostEachNameOnce) {
    GameScene* scene = startDay();
    observe(ENotify_FinishJob);
    observe(ENotify_GotoCheckOut);
    scene->delaySendNotification(ENotify_FinishJob);
    app().advance(0.05f);
    // Asked for while the first is still waiting, 0.05 s into its 0.1 s. If only the latest name
    // were kept, the first would be lost or the second posted twice.
    scene->delaySendNotification(ENotify_GotoCheckOut);
    app().advance(0.3f);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].first, ENotify_FinishJob);
    EXPECT_EQ(posts[1].first, ENotify_GotoCheckOut);
}

TEST_F(GameSceneTest, PopUpsGoAboveEverythingAndTheBackKeyReachesTheHallThroughTheOverlay) {
    GameScene* scene = startDay();
    observe(ENotify_Finish_GoBackMenu);
    app().pressBack();
    EXPECT_EQ(posts.size(), 1u);
    Form* popup = Form::create(WINDOW_VIDEO_REWARD);
    scene->addPopLayer(popup, GameScene::kPopupZ);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), GameScene::kPopupZ);
    // The pop-up takes this press, so the count stays at the one post the hall made before.
    app().pressBack();
    EXPECT_EQ(posts.size(), 1u);
}

} // namespace
