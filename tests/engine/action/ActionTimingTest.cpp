/*
 * Checks action timing update by update on single nodes: run() starts an action and frames(count,
 * seconds) feeds it time, 1/60 s per update when no length is given. The first update starts the
 * clock at zero, and instant actions already take effect in it. From then on, time left over when
 * one step ends passes to the next, in sequences and repeats alike, so one long frame can finish
 * several steps. A wait therefore ends on update 1 + duration / frame length, rounded up.
 */
#include "ActionFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class ActionTiming : public ActionFixture {};

TEST_F(ActionTiming, ClockStartsAtTheFirstUpdateAfterTheStart) {
    Node* node = makeNode();
    run(node, MoveTo::create(1.0f, {60, 0}));
    EXPECT_EQ(node->getPositionX(), 0);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0) << "the frame of the start is not counted";
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    frames(59);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, InstantActionsTakeEffectOnTheNextFrame) {
    Node* node = makeNode();
    run(node, Sequence::create(Hide::create(), Place::create({5, 7})));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 7));
}

// One row of the table: a delay, the frame length it is played at, and the update on which the
// node must appear. For 0.2 s at 0.15 s a frame, two counted frames are needed (0.3 s), plus the
// starting one, which gives 3.
struct DelayCase {
    float delay;
    float frame;
    int updatesUntilShown; // counting the first update, whose time is not counted
};

class DelayedShow : public ActionFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedShow, ShowsOnTheFirstUpdateAtOrAfterTheDelay) {
    const DelayCase c = GetParam();
    Node* node = makeNode();
    node->setVisible(false);
    run(node, Sequence::create(DelayTime::create(c.delay), Show::create()));
    // Stops one update short to show that the node does not appear early. For a zero delay this
    // runs no update at all, and the node is still hidden because run() itself applies nothing.
    frames(c.updatesUntilShown - 1, c.frame);
    EXPECT_FALSE(node->isVisible());
    frames(1, c.frame);
    EXPECT_TRUE(node->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Durations, DelayedShow,
                         ::testing::Values(DelayCase{0.45f, 1.0f / 60, 28}, // three 0.15 s steps at 60 fps
                                           DelayCase{0.45f, 0.016666668f, 28}, DelayCase{0.2f, 1.0f / 60, 13},
                                           DelayCase{0.1f, 1.0f / 30, 4}, DelayCase{0.2f, 0.15f, 3},
                                           DelayCase{0.45f, 0.15f, 4}, DelayCase{0.0f, 1.0f / 60, 1},
                                           // 0.04f is a hair under 1/25 s: five frames still make 0.2 s
                                           DelayCase{0.2f, 0.04f, 6}, DelayCase{1.0f, 0.04f, 26}));

TEST_F(ActionTiming, ThreeStepsOfAFifteenthOfASecondAfterADelayEndTogether) {
    // A delayed pop-in: delay, then three scale steps of 0.15 s each (0.45 s).
    Node* node = makeNode();
    node->setScale(0);
    run(node, Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.15f, 1.3f),
                               ScaleTo::create(0.15f, 0.9f), ScaleTo::create(0.15f, 1.0f)));
    frames(1 + 29);
    EXPECT_EQ(node->getScaleX(), 0) << "still in the delay";
    // Delay and scaling last 0.95 s, or 57 counted frames. These 27 bring the count to 29 + 27 =
    // 56, so the last scale step is one frame from its end. A rounding error at each of the three
    // joins could add up to an extra frame, which the exact counts would catch.
    frames(27);
    EXPECT_NE(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ALongFrameRunsEveryStepOfASequenceInOrder) {
    Node* node = makeNode();
    std::vector<std::string> calls;
    auto call = [&calls](const char* name) {
        return CallFunc::create([&calls, name] { calls.push_back(name); });
    };
    run(node, Sequence::create(call("a"), DelayTime::create(0.1f), call("b"), DelayTime::create(0.1f),
                               call("c"), DelayTime::create(0.5f), call("d")));
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // 0.25 s passes both 0.1 s delays and leaves 0.05 s inside the last one. The next 0.5 s brings
    // that to 0.55 s, past its 0.5 s, so "d" follows.
    frames(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    frames(1, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ActionTiming, ASequenceHandsTheRestOfAFrameToTheNextStep) {
    Node* node = makeNode();
    run(node, Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.2f, {0, 20})));
    frames(1);
    // The first move uses 0.1 s of this frame and the second gets the other 0.1 s, half of its
    // duration, hence y = 10 of 20.
    frames(1, 0.2f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    frames(1, 0.1f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ASpawnEndsWithItsLongestAction) {
    Node* node = makeNode();
    bool after = false;
    run(node, Sequence::create(Spawn::create(MoveTo::create(0.2f, {20, 0}), FadeTo::create(0.5f, 0)),
                               CallFunc::create([&after] { after = true; })));
    frames(1 + 12);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_GT(node->getOpacity(), 0);
    // Brings the count to 12 + 17 = 29 frames (0.483 s). The move ended at 0.2 s, but the callback
    // has to wait for the fade at 0.5 s.
    frames(17);
    EXPECT_FALSE(after);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_TRUE(after);
}

TEST_F(ActionTiming, RepeatRunsItsRoundsBackToBack) {
    Node* node = makeNode();
    std::vector<int> firedAt;
    int update = 0;
    run(node, Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&firedAt, &update] {
                                                  firedAt.push_back(update);
                                              })),
                             4));
    // The loop counts in the variable the callback captures by reference, so each firing records
    // its own update. A round lasts 6 frames: the first ends on update 1 + 6 = 7, the others 6
    // apart with no extra starting frame.
    for (update = 1; update <= 40; ++update) {
        frames(1);
    }
    EXPECT_EQ(firedAt, (std::vector<int>{7, 13, 19, 25}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ALongFrameFinishesEveryRoundItCovers) {
    Node* node = makeNode();
    int repeated = 0;
    int forever = 0;
    run(node,
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++repeated; })), 3));
    run(node, RepeatForever::create(
                  Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++forever; }))));
    frames(1);
    // One second covers three rounds of 0.1 s, which end the Repeat, and exactly four of 0.25 s.
    // The endless loop is left at the start of its fifth round, so two halves of 0.125 s complete
    // it.
    frames(1, 1.0f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 4);
    frames(1, 0.125f);
    EXPECT_EQ(forever, 4) << "the loop kept its phase";
    frames(1, 0.125f);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ALoopThatTakesNoTimeRunsOncePerFrame) {
    Node* node = makeNode();
    int calls = 0;
    run(node, RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    frames(3);
    // A round without duration uses up no time, so running rounds until the frame is spent would
    // never end. The 2 s frame therefore adds one call, as the three short ones did.
    frames(1, 2.0f);
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionTiming, SpeedScalesTheClock) {
    Node* node = makeNode();
    run(node, Speed::create(MoveTo::create(1.0f, {60, 0}), 2.0f));
    // 29 counted frames at double speed move the node 58 units; one more frame adds the last 2.
    frames(1 + 29);
    EXPECT_NEAR(node->getPositionX(), 58, 1e-3);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
