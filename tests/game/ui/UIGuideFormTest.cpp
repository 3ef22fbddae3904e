/*
 * Checks the guide overlay of a working day: a hand that slides along a track, a click hand, a tap
 * hand and a circle, each shown and hidden through the form or through the scene's shortcuts. A
 * hide works in two stages, since the hand disappears at once and is back at its home place a
 * frame later, so the tests step the app before they look at positions. A real button under the
 * overlay counts its taps and shows that touches which end a guide still get through.
 */
#include <gtest/gtest.h>

#include "DayTest.h"
#include "Framework/WexUtils.h"
#include "UI/GameScene.h"
#include "UI/UIGuideForm.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

// The length of one frame, added where a move must have surely finished despite rounding to whole
// frames.
constexpr float kFrame = testsupport::HeadlessApp::kFrameSeconds;

// The overlay of a working day over the hall, with a button on the hall.
class GuideTest : public DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        scene = startDay();
        guide = scene->getGuideForm();
        // The hall points at its cleaner half a second into the day; the tests start after that.
        app().advance(0.6f);
        // Clears whatever the hall has shown. The step after it lets the hands get back home,
        // which they do only in the next frame.
        guide->hideGuide();
        app().step();
        button = Widget::create();
        button->setName("Btn_Below");
        button->setContentSize({120, 120});
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition({300, 300});
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            // Only the end of a touch counts, so one whole tap adds exactly 1.
            buttonEnds += type == engine::ui::TouchEventType::Ended ? 1 : 0;
        });
        scene->getCurrentForm()->addChild(button);
    }

    static bool isHome(const engine::Node* hand) {
        // The comparison is exact: a hand that is only near its home does not pass.
        return hand->getPosition() == wex::WexUtils::toPoint(hand->getHomeText());
    }

    GameScene* scene = nullptr;
    UIGuideForm* guide = nullptr;
    Widget* button = nullptr;
    int buttonEnds = 0;
};

TEST_F(GuideTest, TheHandsWaitOffScreenAndTheOverlayIsBetweenStepAndMenuBar) {
    ASSERT_NE(guide->getSlideHand(), nullptr);
    ASSERT_NE(guide->getClickHand(), nullptr);
    ASSERT_NE(guide->getTapHand(), nullptr);
    ASSERT_NE(guide->getCircle(), nullptr);
    EXPECT_FALSE(guide->getCircle()->isVisible());
    const engine::Rect window(Vec2(0, 0), engine::Director::getInstance()->getWinSize());
    for (Widget* hand : {guide->getSlideHand(), guide->getClickHand(), guide->getTapHand()}) {
        EXPECT_TRUE(isHome(hand)) << hand->getName();
        // Being at home is not enough; the home place itself must lie wholly outside the window,
        // or a waiting hand would show at the edge.
        EXPECT_FALSE(window.intersectsRect(hand->getBoundingBox())) << hand->getName();
    }
    EXPECT_EQ(guide->getClickHand()->getChildrenCount(), 1u);
    EXPECT_EQ(guide->getTapHand()->getChildrenCount(), 1u);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GuideTest, ASlideTrackMovesAtThreeHundredPointsASecondThenWaitsASecondAndRepeats) {
    Widget* hand = guide->getSlideHand();
    guide->startTrack({{100, 100}, {400, 500}});
    EXPECT_TRUE(guide->isGuideActive());
    app().step();
    EXPECT_EQ(hand->getPosition(), Vec2(100, 100));
    // The track is 300 across and 400 up, so 500 points long, and takes 500 / 300 = 1.67 s. Half
    // of that brings the hand to (250, 300), with a little room for whole frames.
    app().advance(0.5f * 500 / 300);
    EXPECT_NEAR(hand->getPositionX(), 250, 4);
    EXPECT_NEAR(hand->getPositionY(), 300, 4);
    app().advance(0.5f * 500 / 300 + kFrame);
    EXPECT_EQ(hand->getPosition(), Vec2(400, 500));
    // Still inside the one-second wait, so the hand must not have left the end point.
    app().advance(0.95f);
    EXPECT_EQ(hand->getPosition(), Vec2(400, 500));
    app().step(3); // 2.68 s: the next round began a frame ago
    EXPECT_NEAR(hand->getPositionX(), 100, 5);
    EXPECT_NEAR(hand->getPositionY(), 100, 6);
}

TEST_F(GuideTest, ATouchEndsATrackAndTheClickHandAndStillReachesTheScreenBelow) {
    guide->startTrack({{100, 100}, {400, 500}});
    app().advance(0.5f);
    // One tap is checked for two effects: it ends the track and it presses the button.
    app().tapNode(button);
    app().step(2);
    EXPECT_EQ(buttonEnds, 1);
    EXPECT_FALSE(guide->isGuideActive());
    EXPECT_TRUE(isHome(guide->getSlideHand()));
    EXPECT_EQ(guide->getSlideHand()->getNumberOfRunningActions(), 0u);

    guide->showTapGuide({500, 200});
    // The click hand is put right on the button, so the next tap has to pass through it to be
    // counted.
    guide->showClickGuide(button->getPosition());
    scene->showCircleGuide({600, 300});
    app().step();
    app().tapNode(button);
    app().step(2);
    EXPECT_EQ(buttonEnds, 2) << "a hand over the button takes nothing";
    EXPECT_TRUE(isHome(guide->getClickHand()));
    EXPECT_EQ(guide->getTapHand()->getPosition(), Vec2(500, 200));
    EXPECT_TRUE(guide->getCircle()->isVisible());

    // Only the tap hand and the circle: a touch changes nothing.
    app().tapNode(button);
    app().step(2);
    EXPECT_EQ(guide->getTapHand()->getPosition(), Vec2(500, 200));
    EXPECT_TRUE(guide->getCircle()->isVisible());
    EXPECT_EQ(buttonEnds, 3);
}

TEST_F(GuideTest, AHiddenHandShowsAgainAtHomeOneFrameLater) {
    Widget* tap = guide->getTapHand();
    guide->showTapGuide({500, 200});
    guide->hideTapGuide();
    // Invisible at once, though the hand has not travelled home yet; that part waits for the next
    // frame.
    EXPECT_FALSE(tap->isVisible());
    app().step();
    EXPECT_TRUE(tap->isVisible());
    EXPECT_TRUE(isHome(tap));
}

TEST_F(GuideTest, AHandShownRightAfterAHideStaysWhereItIsShown) {
    scene->showWinForm(WINDOW_HALL); // hides every guide
    // The hide above still has its return home to come in the next frame. Showing the hand has to
    // cancel that, or it would jump away within the three frames below.
    guide->showClickGuide({320, 240});
    app().step(3);
    EXPECT_EQ(guide->getClickHand()->getPosition(), Vec2(320, 240));
    EXPECT_TRUE(guide->getClickHand()->isVisible());
}

TEST_F(GuideTest, ANewTrackReplacesTheOldOneAndHidesTheOtherElements) {
    guide->startTrack({{100, 100}, {400, 500}});
    guide->showClickGuide({300, 300});
    guide->showTapGuide({200, 200});
    guide->showCircle({250, 250});
    // A track of a single point is allowed: the hand stands on it and the guide still counts as
    // active.
    guide->startTrack({{700, 100}});
    app().step(3);
    EXPECT_EQ(guide->getSlideHand()->getPosition(), Vec2(700, 100));
    EXPECT_TRUE(isHome(guide->getClickHand()));
    EXPECT_TRUE(isHome(guide->getTapHand()));
    EXPECT_FALSE(guide->getCircle()->isVisible());
    // The hidden circle is also put back to the origin, not just made invisible.
    EXPECT_EQ(guide->getCircle()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(guide->isGuideActive());
}

TEST_F(GuideTest, TheSceneShortcutStopsOnlyTheSlideHand) {
    scene->startGuide({100, 100}, {400, 500});
    guide->showTapGuide({200, 200});
    scene->showCircleGuide({250, 250});
    app().step();
    // The scene's own hide is narrower than a new track: the tap hand and the circle stay as they
    // are.
    scene->hideGuide();
    app().step(2);
    EXPECT_FALSE(guide->isGuideActive());
    EXPECT_TRUE(isHome(guide->getSlideHand()));
    EXPECT_EQ(guide->getTapHand()->getPosition(), Vec2(200, 200));
    EXPECT_TRUE(guide->getCircle()->isVisible());
    scene->hideCircleGuide();
    EXPECT_FALSE(guide->getCircle()->isVisible());
}

TEST_F(GuideTest, AfterAPushedSceneComesBackATouchStillEndsATrack) {
    // Keeps the day alive for the whole test, also while another scene is running.
    const engine::RefPtr<GameScene> day(scene);
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    app().step(2);
    app().tap({480, 320}); // a touch on the pushed scene leaves the overlay alone
    engine::Director::getInstance()->popScene();
    app().step(2);
    guide->startTrack({{100, 100}, {400, 500}});
    app().advance(0.3f);
    // The point is far from the button at (300, 300): a touch anywhere ends the track.
    app().tap({800, 600});
    EXPECT_FALSE(guide->isGuideActive());
    // Still the one child seen at the start, so entering the scene a second time has added nothing
    // to the hand.
    EXPECT_EQ(guide->getClickHand()->getChildrenCount(), 1u);
}

} // namespace
