/*
 * Checks the fishing game at two levels: the random swim height as a plain function, and the whole
 * game through casts, pauses and the clock. The fixture starts game 2 with a fixed seed and can
 * aim. It predicts where a fish will be when the hook gets there and compares that direction with
 * the swinging rope. Tests use this to win or to catch a fish, while others cast blindly and watch
 * the hook leave and return. The expected phase order is countdown, ready, hook out and ready
 * again, until the clock ends the game.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "MiniGames/Fish.h"
#include "MiniGames/FishLevelData.h"
#include "MiniGames/MiniFishingScene.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Text.h"

using minitest::MiniGameTest;

namespace {

// The zone round the last fish is 245 plus or minus 75, so 170 to 320, and it covers the whole
// band of 175 to 315. No height can satisfy both, so the draw has to give up on the zone, keep to
// the band and return.
TEST(FishHeights, ABandInsideTheLastFishsZoneStillEnds) {
    std::srand(5);
    // Two fish about 150 high: the band lies wholly inside the exclusion zone.
    const float y = drawSwimHeight(150, 245, 75);
    EXPECT_GE(y, 175);
    EXPECT_LE(y, 315);
    // A fish taller than the band draws at its bottom instead of dividing by zero.
    EXPECT_FLOAT_EQ(drawSwimHeight(300, 0, 0), 250);
}

TEST(FishHeights, TheDrawIsKeptAwayFromTheLastFish) {
    std::srand(11);
    // Many draws are needed because one could miss the zone by luck. Here each result must be at
    // most 210 or at least 290.
    for (int i = 0; i < 200; ++i) {
        const float y = drawSwimHeight(60, 250, 40);
        EXPECT_GE(std::fabs(y - 250), 40);
    }
}

class FishingTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // The fish and their order follow from this seed, and the tests that win or catch
        // something depend on it.
        std::srand(28);
        startGame(2);
        fishing = game<MiniFishingScene>();
        ASSERT_NE(fishing, nullptr);
    }

    // Left of the panels, so a tap after the end reaches no button.
    void tapWater() { app().tap(engine::Vec2(60, 300)); }

    // The point the fish will be at after `seconds`, in window coordinates.
    static engine::Vec2 ahead(const Fish* fish, float seconds, float windowWidth) {
        const FishLevelData& row = fishLevelDatas[fish->getFishId()];
        // A fish covers the window and its own width in swimTime, as it starts and ends wholly
        // outside. At 960 wide, a fish of 40 with a swimTime of 10 would move 100 a second.
        const float speed = (windowWidth + fish->getContentSize().width) / row.swimTime;
        const float dx = fish->getDirection() == FISH_SWIMS_LEFT ? -speed : speed;
        // Fish swim level, so only x changes.
        return fish->getPosition() + engine::Vec2(dx * seconds, 0);
    }

    // Casts when the rope points at where a fish worth having will be.
    bool worthCasting() const {
        const engine::Vec2 origin = fishing->getRope()->getPosition();
        const float angle = fishing->getRope()->getRotation();
        for (const auto& node : fishing->getMovingNodes()) {
            const auto* fish = static_cast<const Fish*>(node.get());
            // Fish that cost seconds are not worth a cast, and hidden ones cannot be relied on as
            // targets.
            if (fishLevelDatas[fish->getFishId()].kind == FISH_KIND_LOSE_SECONDS || !fish->isVisible()) {
                continue;
            }
            const engine::Vec2 now = fish->getPosition();
            const float distance = std::hypot(now.x - origin.x, now.y - origin.y);
            // The hook starts 100 from the rope's origin and flies at 700/3, about 233 a second.
            // For a fish 450 away the lead is 350 / 233.3, or 1.5 s. The distance to the present
            // position is used, which is close enough for aiming.
            const engine::Vec2 then = ahead(fish, (distance - 100) / (700.0f / 3), 960);
            // The factor turns radians into degrees. The y difference is negated because the
            // rope's rotation grows downwards, so a fish below the origin gives a positive angle.
            const float aim = std::atan2(-(then.y - origin.y), then.x - origin.x) * 57.29578f;
            // The tolerance is the angle that a third of the fish's height fills at this distance:
            // a height of 90 at 300 gives atan(30/300), about 5.7 degrees. Far or flat fish need a
            // closer aim.
            const float spread = std::atan2(fish->getContentSize().height / 3, distance) * 57.29578f;
            if (std::fabs(aim - angle) < spread) {
                return true;
            }
        }
        return false;
    }

    // Fishes well until the target is passed, then lets the clock run out.
    void playWell() {
        // The limit of 400 seconds lies far beyond the game's 120 and only keeps a clock that
        // never ends from hanging the run.
        while (fishing->getState() != MiniBaseLayer::kOver && app().elapsed() < 400) {
            // Casting stops at 40 points, above the 35 needed to win, and only in the ready phase,
            // because the hook must be back first.
            if (fishing->getScore() < 40 && fishing->getPhase() == MiniFishingScene::kPhaseReady &&
                worthCasting()) {
                tapWater();
            }
            app().step();
        }
    }

    MiniFishingScene* fishing = nullptr;
};

TEST_F(FishingTest, TheClockRunsThroughTheCountdown) {
    EXPECT_EQ(fishing->getTimeLeft(), 120);
    // A tap during the countdown must not cast, which the unchanged phase shows.
    tapWater();
    EXPECT_EQ(fishing->getPhase(), MiniFishingScene::kPhaseCountdown);
    app().advance(2.45f);
    // Two whole seconds have passed after 2.45 s, so the clock counts from the start of the
    // countdown: 120 - 2 = 118, shown as 1:58.
    EXPECT_EQ(fishing->getTimeLeft(), 118);
    EXPECT_EQ(fishing->getPhase(), MiniFishingScene::kPhaseReady);
    EXPECT_EQ(widget("Label_Time") ? dynamic_cast<engine::ui::Text*>(widget("Label_Time"))->getString() : "",
              "1:58");
    EXPECT_EQ(fishing->getWaveCount(), 1);
}

TEST_F(FishingTest, ACastThatLeavesTheScreenComesBackAtOnceWithTheRopeSound) {
    app().advance(2.45f);
    tapWater();
    EXPECT_EQ(fishing->getPhase(), MiniFishingScene::kPhaseHookOut);
    // The tagged action marks the moment the hook turns back. Waiting for it keeps the test
    // independent of the angle of this blind cast.
    ASSERT_TRUE(app().stepUntil(
        [this] { return fishing->getHook()->getActionByTag(MiniFishingScene::kPullTag); }, 4));
    EXPECT_EQ(effectCount("rope"), 1);
    // The rope sound loops for as long as the pull lasts, so it has to be stopped explicitly when
    // the hook is home.
    EXPECT_TRUE(audio().effects().back().loop);
    ASSERT_TRUE(app().stepUntil([this] { return fishing->getPhase() == MiniFishingScene::kPhaseReady; }, 6));
    EXPECT_TRUE(audio().effects().back().stopped);
    // The rope shrinks back to its resting length, the same 100 that the aiming helper subtracts.
    EXPECT_NEAR(fishing->getRope()->getContentSize().width, 100, 1);
    EXPECT_EQ(hostTouchCount, 0);
}

// A node's box in window coordinates: its lower left and upper right corners.
std::pair<engine::Vec2, engine::Vec2> windowBox(const engine::Node* node) {
    // The corners are taken in the node's own space and then converted, so positions and scales of
    // the parents are included.
    const engine::Size size = node->getContentSize();
    return {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, size.height})};
}

TEST_F(FishingTest, ThePausePanelsCloseButtonCoversThePauseButtonWhollyOnScreen) {
    const auto pause = windowBox(widget("Button_Pause"));
    tapWidget("Button_Pause");
    app().advance(1.2f);
    const auto close = windowBox(widget("Button_Close"));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_GE(close.first.x, 0);
    EXPECT_LE(close.second.x, window.width);
    EXPECT_LE(close.second.y, window.height);
    // The close button must contain the pause button on all four sides; equal centres alone would
    // let a smaller one pass.
    EXPECT_LE(close.first.x, pause.first.x);
    EXPECT_LE(close.first.y, pause.first.y);
    EXPECT_GE(close.second.x, pause.second.x);
    EXPECT_GE(close.second.y, pause.second.y);
    tapWidget("Button_Close");
    app().step();
    EXPECT_EQ(fishing->getState(), MiniBaseLayer::kPlaying);
}

TEST_F(FishingTest, APausedCastResumesWithTheRopeStillStopped) {
    app().advance(2.45f);
    tapWater();
    app().advance(0.5f);
    // The rope stops swinging while the hook is out, so this angle has to survive both the pause
    // and the resume.
    const float rotation = fishing->getRope()->getRotation();
    app().pressBack();
    const float hookX = fishing->getHook()->getPositionX();
    app().advance(2.0f);
    EXPECT_FLOAT_EQ(fishing->getHook()->getPositionX(), hookX);
    app().pressBack();
    app().advance(0.5f);
    // The hook goes on from where it stopped, while a swing restarted by the resume would show as
    // a changed rotation.
    EXPECT_GT(fishing->getHook()->getPositionX(), hookX);
    EXPECT_FLOAT_EQ(fishing->getRope()->getRotation(), rotation);
}

TEST_F(FishingTest, EveryThirdWaveBringsTwoOrThreeFish) {
    std::map<int, int> fishOfWave;
    // References are held to the fish already counted, so a removed fish is not freed and its
    // address cannot come back as a new fish that looks familiar.
    std::vector<engine::RefPtr<engine::Node>> seen;
    while (fishing->getWaveCount() < 13) {
        for (const auto& node : fishing->getMovingNodes()) {
            if (std::find(seen.begin(), seen.end(), node) == seen.end()) {
                seen.push_back(node);
                // The counter already names the next wave, so the fish now appearing belong to the
                // number before it.
                ++fishOfWave[fishing->getWaveCount() - 1];
            }
        }
        app().step();
    }
    for (const auto& [wave, count] : fishOfWave) {
        // Wave 0 divides by 3 as well but brings a single fish, hence the lower bound. Of the
        // waves recorded here, 3, 6 and 9 bring more.
        if (wave >= 1 && wave % 3 == 0) {
            EXPECT_TRUE(count == 2 || count == 3) << "wave " << wave;
        } else {
            EXPECT_EQ(count, 1) << "wave " << wave;
        }
    }
}

TEST_F(FishingTest, TimeRunningOutWithTheHookOutIsFinal) {
    ASSERT_TRUE(app().stepUntil([this] { return fishing->getTimeLeft() == 1; }, 125));
    // Half a second into the last one, a cast cannot be back before the clock ends 0.5 s later;
    // the 0.6 s below then passes that end.
    app().advance(0.5f);
    if (fishing->getPhase() == MiniFishingScene::kPhaseReady) {
        tapWater();
    }
    ASSERT_EQ(fishing->getPhase(), MiniFishingScene::kPhaseHookOut);
    app().advance(0.6f);
    ASSERT_EQ(fishing->getState(), MiniBaseLayer::kOver);
    const int score = fishing->getScore();
    // The hook finishes its way home after the end, and its arrival must not set the phase back to
    // ready.
    ASSERT_TRUE(app().stepUntil([this] { return fishing->getHook()->getNumberOfRunningActions() == 0; }, 10));
    EXPECT_EQ(fishing->getPhase(), MiniBaseLayer::kPhaseOver);
    tapWater();
    EXPECT_EQ(fishing->getHook()->getNumberOfRunningActions(), 0u);
    app().advance(5.0f);
    EXPECT_EQ(fishing->getScore(), score);
    EXPECT_EQ(fishing->getTimeLeft(), 0);
    // The quit below is expected to lead to the list, which holds only for a score under the
    // target. No result is delivered while that list is open.
    ASSERT_LT(score, 35);
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_NE(runningScene()->findDescendantByName("Image_Loading"), nullptr);
    EXPECT_TRUE(results.empty());
}

TEST_F(FishingTest, CastingAtTheRightFishWinsAndPays) {
    playWell();
    ASSERT_EQ(fishing->getState(), MiniBaseLayer::kOver);
    EXPECT_GE(fishing->getScore(), 35);
    app().advance(1.5f);
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_WON});
}

TEST_F(FishingTest, CatchingAFishHangsItOnTheHookUntilItIsBack) {
    app().advance(2.45f);
    ASSERT_TRUE(app().stepUntil(
        [this] {
            if (fishing->getPhase() == MiniFishingScene::kPhaseReady && worthCasting()) {
                tapWater();
            }
            return fishing->getCaughtFish() != nullptr;
        },
        60));
    Fish* caught = fishing->getCaughtFish();
    // The fish becomes a child of the hook and so travels back with it.
    EXPECT_EQ(caught->getParent(), fishing->getHook());
    // An empty return plays this sound too, so a count of one also means that no earlier cast came
    // back without a fish.
    EXPECT_EQ(effectCount("rope"), 1);
    ASSERT_TRUE(app().stepUntil([this] { return fishing->getCaughtFish() == nullptr; }, 10));
    EXPECT_EQ(fishing->getPhase(), MiniFishingScene::kPhaseReady);
}

} // namespace
