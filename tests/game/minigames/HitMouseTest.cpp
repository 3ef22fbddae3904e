/*
 * Plays the four-lane mouse game through taps and checks its geometry, waves, penalties and both
 * ways to end. Each test starts from a seeded game 0 and usually skips the countdown of about 2.4
 * seconds before it acts. A tap picks a lane by its height on the screen, moves the hammer there
 * and strikes whatever runs inside that lane's hit zone. Letting a mouse through costs clock time
 * instead, so strikes raise the score while escapes shorten the game. Two of the tests run to the
 * end, one by striking everything in reach and one by doing nothing.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "MiniGames/HitMouse.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "engine/anim/Armature.h"

using minitest::MiniGameTest;

namespace {

class HitMouseTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        std::srand(28);
        startGame(0);
        mice = game<MiniHitMouseScene>();
        ASSERT_NE(mice, nullptr);
    }

    // Only the height chooses the lane, so x can be 300, away from the hit zone that starts at
    // 650.
    engine::Vec2 laneCentre(int lane) const { return engine::Vec2(300, mice->getLaneCentre(lane)); }

    // Strikes every lane that has a running mouse inside its zone, frame by
    // frame, until the game ends.
    void playWell() {
        // The limit of 200 seconds exceeds the 120 on the clock and stops the loop if the game
        // never ends.
        while (mice->getState() != MiniBaseLayer::kOver && app().elapsed() < 200) {
            for (int lane = 0; lane < MiniHitMouseScene::kLaneCount; ++lane) {
                for (const auto& node : mice->getMovingNodes()) {
                    auto* mouse = static_cast<Mouse*>(node.get());
                    // Mice already struck or gone stay out of it, as tapping for them would be a
                    // miss.
                    if (mouse->getState() == MOUSE_RUNNING &&
                        mouse->collisionRect().intersectsRect(mice->getHitZone(lane))) {
                        app().tap(laneCentre(lane));
                        // One tap a frame is enough for a lane. Leaving the loop here also means
                        // that the node list is not walked any further after a strike that may
                        // have changed it.
                        break;
                    }
                }
            }
            app().step();
        }
    }

    MiniHitMouseScene* mice = nullptr;
};

TEST_F(HitMouseTest, LanesSitBetweenTheLinesOfTheBoard) {
    // The lines span 220 on either side of 320, so from 100 to 540. Four equal lanes share these
    // 440, which gives the 110 checked as the zone's height.
    EXPECT_FLOAT_EQ(mice->getLaneLine(0), 320 - 220);
    EXPECT_FLOAT_EQ(mice->getLaneLine(4), 320 + 220);
    EXPECT_FLOAT_EQ(mice->getHitZone(2).origin.x, 650);
    EXPECT_FLOAT_EQ(mice->getHitZone(2).size.height, 110);
    EXPECT_EQ(mice->getTimeLeft(), 120);
}

TEST_F(HitMouseTest, TapsOutsideTheLanesNeitherMoveTheHammerNorStrike) {
    app().advance(2.5f);
    const float hammerY = mice->getHammer()->getPositionY();
    // These taps are 5 above the top line and 5 below the bottom one, at 545 and 95, just outside
    // the board.
    app().tap(engine::Vec2(300, mice->getLaneLine(4) + 5));
    app().tap(engine::Vec2(300, mice->getLaneLine(0) - 5));
    // The value -1 stands until a lane has been struck, so it shows that neither tap counted.
    EXPECT_EQ(mice->getStruckLane(), -1);
    EXPECT_FLOAT_EQ(mice->getHammer()->getPositionY(), hammerY);
    app().tap(laneCentre(3));
    EXPECT_EQ(mice->getStruckLane(), 3);
    EXPECT_FLOAT_EQ(mice->getHammer()->getPositionY(), mice->getLaneCentre(3));
    // Taps outside the lanes are ignored by the game but still must not reach the host underneath.
    EXPECT_EQ(hostTouchCount, 0);
}

TEST_F(HitMouseTest, EarlyWavesBringOneNormalMouseAndAMissSoundsOncePerRunningMouse) {
    app().advance(2.5f);
    ASSERT_EQ(mice->getMovingNodes().size(), 1u);
    auto* first = static_cast<Mouse*>(mice->getMovingNodes()[0].get());
    EXPECT_EQ(first->getKind(), MOUSE_NORMAL);
    // The mouse has only just set off, so it is far from the zone and the tap is a miss.
    app().tap(laneCentre(1));
    EXPECT_EQ(effectCount("hit2"), 1);
    app().advance(4.0f);
    // The second wave has started by 6.5 s while the first mouse is still on its way, so the next
    // miss happens with two mice running.
    ASSERT_EQ(mice->getMovingNodes().size(), 2u);
    app().tap(laneCentre(0));
    EXPECT_EQ(effectCount("hit1"), 2);
}

TEST_F(HitMouseTest, MiceOfOneWaveRunInDifferentLanesAndLaterWavesMixKinds) {
    std::map<int, std::vector<float>> lanesOfWave;
    std::set<int> kindsAfterWave3;
    // Holding references keeps removed mice alive, so a new mouse cannot reuse an old address and
    // be skipped as already seen.
    std::vector<engine::RefPtr<engine::Node>> seen;
    while (mice->getWaveCount() < 30 && mice->getState() != MiniBaseLayer::kOver) {
        for (const auto& node : mice->getMovingNodes()) {
            if (std::find(seen.begin(), seen.end(), node) != seen.end()) {
                continue;
            }
            seen.push_back(node);
            // The counter is one ahead of the wave whose mice have just appeared, so the first
            // wave is number 0.
            const int wave = mice->getWaveCount() - 1;
            // A lane is recorded by its height, as mice in one lane share the same y.
            lanesOfWave[wave].push_back(node->getPositionY());
            const MOUSE kind = static_cast<Mouse*>(node.get())->getKind();
            if (wave < 4) {
                EXPECT_EQ(kind, MOUSE_NORMAL) << "wave " << wave;
            } else {
                kindsAfterWave3.insert(kind);
            }
        }
        app().step();
    }
    bool someWaveHadTwo = false;
    for (const auto& [wave, lanes] : lanesOfWave) {
        // A set drops equal heights, so a smaller size than the list means two mice of one wave in
        // the same lane.
        EXPECT_EQ(std::set<float>(lanes.begin(), lanes.end()).size(), lanes.size()) << "wave " << wave;
        // More than one mouse is allowed in waves 4, 8, 12 and so on. Wave 0 also divides by 4 but
        // is kept to one.
        EXPECT_TRUE(lanes.size() == 1 || (wave >= 4 && wave % 4 == 0)) << "wave " << wave;
        someWaveHadTwo = someWaveHadTwo || lanes.size() == 2;
    }
    // Without this check the test would pass even if no wave ever brought a second mouse.
    EXPECT_TRUE(someWaveHadTwo);
    EXPECT_GT(kindsAfterWave3.size(), 1u);
}

TEST_F(HitMouseTest, AnEscapedMouseCostsItsSeconds) {
    app().advance(2.4f);
    app().advance(7.0f); // the first mouse got through
    EXPECT_EQ(effectCount("escape"), 1);
    // The penalty comes a moment after the escape sound, so the clock is read only when its own
    // sound has played.
    app().advance(1.2f);
    EXPECT_EQ(effectCount("decreasetime"), 1);
    // 120, minus the clock's ticks, minus 2 s for a normal mouse.
    EXPECT_EQ(mice->getTimeLeft(), 120 - 8 - 2);
}

TEST_F(HitMouseTest, StrikingEveryMouseInTheZoneWinsAndPays) {
    playWell();
    // The loop can also stop at its time limit, so the end of the game is confirmed before the
    // score is judged.
    ASSERT_EQ(mice->getState(), MiniBaseLayer::kOver);
    EXPECT_GE(mice->getScore(), 40);
    app().advance(1.5f);
    EXPECT_TRUE(widget("Img_Success_Title")->isVisible());
    EXPECT_EQ(hostTouchCount, 0);
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_WON});
}

TEST_F(HitMouseTest, LettingEveryMouseThroughLosesAndTheEndIsFinal) {
    // Escapes take seconds off the clock, so the end comes well within the 130 allowed.
    ASSERT_TRUE(app().stepUntil([this] { return mice->getState() == MiniBaseLayer::kOver; }, 130));
    EXPECT_EQ(mice->getScore(), 0);
    EXPECT_EQ(mice->getPhase(), MiniBaseLayer::kPhaseOver);
    // Mice still running change nothing any more.
    app().advance(10.0f);
    // A mouse that gets through after the end would take 2 seconds more, which must not push the
    // clock below 0.
    EXPECT_EQ(mice->getTimeLeft(), 0);
    EXPECT_EQ(mice->getScore(), 0);
    EXPECT_TRUE(widget("Img_Fail_Title")->isVisible());
    tapWidget("Button_Quit");
    app().step(2);
    EXPECT_NE(runningScene()->findDescendantByName("Image_Loading"), nullptr);
    // A lost game returns to the list, and the host hears nothing until the player leaves that.
    EXPECT_TRUE(results.empty());
}

} // namespace
