/*
 * Plays the cat-and-boxes game through real taps and checks its waves, scoring, ending and the
 * result that reaches the host. A test waits for the pick phase, taps a box chosen by its content
 * and then advances through the timed animations, so the times below follow the order of sounds,
 * score and next wave. One fixture holds these helpers and a second one adds a seeded start of
 * game 1. The split lets the last test enter the game through the host's own form instead.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "Framework/SaveManage.h"
#include "MiniGameFixture.h"
#include "MiniGames/FindCatBox.h"
#include "MiniGames/MiniFindCatScene.h"
#include "UI/BuySuccessForm.h"
#include "UI/Form.h"

using minitest::MiniGameTest;

namespace {

class FindCatPlay : public MiniGameTest {
protected:
    // Looks the running game up and stores it in cat, which the other helpers use without a check.
    // It has to be called again after a different game scene has been opened.
    void findGame() {
        cat = game<MiniFindCatScene>();
        ASSERT_NE(cat, nullptr);
    }

    // Returns the first box in the given state, or null when no box has it. The cast relies on the
    // game's moving nodes all being boxes.
    Box* boxHolding(BOXSTATE state) const {
        for (const auto& node : cat->getMovingNodes()) {
            auto* box = static_cast<Box*>(node.get());
            if (box->getState() == state) {
                return box;
            }
        }
        return nullptr;
    }

    // Steps until the boxes have been shown and swapped and a pick is accepted. It returns false
    // after 30 seconds, so a stuck wave fails the test instead of hanging it.
    bool waitForPick() {
        return app().stepUntil([this] { return cat->getPhase() == MiniFindCatScene::kPhaseWaitingForPick; },
                               30);
    }

    void pickBox(BOXSTATE state) {
        Box* box = boxHolding(state);
        ASSERT_NE(box, nullptr);
        app().tapNode(box);
    }

    // Finds the cat wave after wave until the score reaches `stars`.
    void findCatsUntil(int stars) {
        // The score may pass the wanted number, since a wave can pay more than one star. A failed
        // assertion here leaves only this helper, and the calling test goes on.
        while (cat->getScore() < stars) {
            ASSERT_TRUE(waitForPick());
            pickBox(BOX_WITH_CAT);
            // The stars have landed by 1.9 s after the pick, so the loop condition reads a score
            // that already includes this wave.
            app().advance(1.9f);
        }
    }

    MiniFindCatScene* cat = nullptr;
};

class FindCatTest : public FindCatPlay {
protected:
    void SetUp() override {
        FindCatPlay::SetUp();
        std::srand(28);
        startGame(1);
        findGame();
    }
};

TEST_F(FindCatTest, CountdownThenTwoBoxesWhoseFirstSwapMovesTheCat) {
    EXPECT_EQ(cat->getPhase(), MiniFindCatScene::kPhaseBusy);
    // The track has to play as music and not as an effect, so the effect list never shows it.
    EXPECT_EQ(effectCount("catbg"), 0);
    app().advance(2.5f);
    EXPECT_EQ(effectCount("321"), 3);
    EXPECT_EQ(effectCount("go"), 1);
    EXPECT_TRUE(audio().currentMusic().ends_with("catbg.ogg"));
    ASSERT_EQ(cat->getMovingNodes().size(), 2u);
    EXPECT_EQ(cat->getRound(), 2); // the counter already names the next round
    // With two boxes a swap has to involve the one with the cat, so an action running on it shows
    // that the first swap has begun.
    Box* withCat = boxHolding(BOX_WITH_CAT);
    app().advance(2.05f);
    EXPECT_GT(withCat->getNumberOfRunningActions(), 0u);
}

TEST_F(FindCatTest, TapsWhileBoxesAreShownOrSwappedPassThrough) {
    // At 3 seconds the countdown is over but the boxes are still being shown, so the tap must
    // neither score nor reach the host.
    app().advance(3.0f);
    pickBox(BOX_WITH_CAT);
    EXPECT_EQ(cat->getScore(), 0);
    EXPECT_EQ(cat->getPhase(), MiniFindCatScene::kPhaseBusy);
    EXPECT_EQ(hostTouchCount, 0);
}

// The timeline after a right pick: the cat sounds at once, coin2 has played by 1.0 s, the star is
// counted with coin1 by 1.9 s, and the next wave has begun by 2.1 s.
TEST_F(FindCatTest, FindingTheCatPaysTheWavesStarsAndStartsTheNextWave) {
    ASSERT_TRUE(waitForPick());
    pickBox(BOX_WITH_CAT);
    EXPECT_EQ(effectCount("catmiaomiao"), 1);
    app().advance(1.0f);
    EXPECT_EQ(effectCount("coin2"), 1);
    app().advance(0.9f);
    EXPECT_EQ(cat->getScore(), 1);
    EXPECT_EQ(effectCount("coin1"), 1);
    app().advance(0.2f);
    // The counter runs one ahead, so 3 means that the second wave is on.
    EXPECT_EQ(cat->getRound(), 3);
}

TEST_F(FindCatTest, WrongPickEndsTheGameAndQuittingBelowTargetGoesBackToTheList) {
    ASSERT_TRUE(waitForPick());
    pickBox(BOX_EMPTY);
    EXPECT_EQ(effectCount("junk"), 1);
    app().advance(2.1f);
    EXPECT_EQ(cat->getState(), MiniBaseLayer::kOver);
    EXPECT_EQ(effectCount("gameover"), 1);
    EXPECT_TRUE(widget("Img_Fail_Title")->isVisible());
    EXPECT_FALSE(widget("Img_Success_Title")->isVisible());
    EXPECT_TRUE(widget("Button_Retry")->isVisible());
    // Taps on the boxes after the end change nothing.
    app().advance(1.5f);
    app().tapNode(boxHolding(BOX_WITH_CAT));
    EXPECT_EQ(cat->getPhase(), MiniBaseLayer::kPhaseOver);

    // Below the target the quit button leads to the game list first. The host gets its result only
    // when that list is closed, and it is then played and not won.
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_NE(runningScene()->findDescendantByName("Image_Loading"), nullptr);
    // The wait lets the loading picture finish, so that the close button of the list can be
    // tapped.
    app().advance(3.1f);
    tapWidget("Button_Close");
    app().step(2);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_PLAYED});
}

TEST_F(FindCatTest, ReachingTheTargetAndQuittingPaysAtOnce) {
    // A wrong pick is what ends this game, so the target is reached first and the game is then
    // lost on purpose. It still counts as won.
    findCatsUntil(20);
    ASSERT_TRUE(waitForPick());
    pickBox(BOX_EMPTY);
    app().advance(3.5f);
    EXPECT_TRUE(widget("Img_Success_Title")->isVisible());
    EXPECT_FALSE(widget("Button_Retry")->isVisible());
    // Without a retry button the quit button stands alone in the middle of the board.
    EXPECT_FLOAT_EQ(widget("Button_Quit")->getPositionX(), widget("Panel_Board")->getContentSize().width / 2);
    EXPECT_EQ(effectCount("gamewin"), 1);
    tapWidget("Button_Quit");
    app().step(2);
    // A win skips the list, and the host scene runs again within two frames.
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_WON});
    EXPECT_EQ(runningScene(), hostScene.get());
}

TEST_F(FindCatTest, RetryStartsAFreshGame) {
    ASSERT_TRUE(waitForPick());
    pickBox(BOX_EMPTY);
    app().advance(3.5f);
    tapWidget("Button_Retry");
    app().step(2);
    // Retry replaces the scene, so the new game is looked up afresh; the member cat still refers
    // to the old one.
    auto* fresh = game<MiniFindCatScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getState(), MiniBaseLayer::kPlaying);
    // The countdown has not ended yet, so the counter still names the first round.
    EXPECT_EQ(fresh->getRound(), 1);
}

TEST_F(FindCatTest, StarsStillInFlightWhenTheGameEndsDoNotCount) {
    ASSERT_TRUE(waitForPick());
    pickBox(BOX_WITH_CAT);
    // After 1.0 s the stars have left but not landed; they would count at about 1.9 s. The 2
    // seconds that follow cover that moment.
    app().advance(1.0f);
    cat->showGameOverPanel();
    app().advance(2.0f);
    EXPECT_EQ(cat->getScore(), 0);
    EXPECT_EQ(effectCount("coin1"), 0);
}

// The host's own entry: a win reaches it once and pays 50 coins.
TEST_F(FindCatPlay, AWinThroughTouchesPaysTheHostOnce) {
    // A starting balance of 100 tells the cases apart: one payment gives 150, two would give 200
    // and none leaves 100.
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 100);
    Form* screen = Form::create(WINDOW_HOME);
    hostScene->addChild(screen);
    int returned = 0;
    // This fixture sets no seed of its own, so it is done here, before the game draws its first
    // numbers.
    std::srand(28);
    screen->playMiniGame(false, [&returned] { ++returned; });
    app().step();
    app().advance(3.1f);
    enterGame(1);
    findGame();
    findCatsUntil(20);
    ASSERT_TRUE(waitForPick());
    pickBox(BOX_EMPTY);
    app().advance(3.5f);
    // The second tap in the same frame must not deliver the win again.
    tapWidget("Button_Quit");
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_EQ(runningScene(), hostScene.get());
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0), 150);
    // The reward form is looked for a little after the return, and counting the children catches a
    // form that was added twice.
    app().advance(0.2f);
    int rewards = 0;
    for (engine::Node* child : hostScene->getChildren()) {
        rewards += dynamic_cast<BuySuccessForm*>(child) ? 1 : 0;
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(hostTouchCount, 0);
}

} // namespace
