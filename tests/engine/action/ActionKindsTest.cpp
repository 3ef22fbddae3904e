/*
 * Checks what the various kinds of action do to a node's properties partway through and at their
 * end. Each test starts actions through the fixture and steps the manager in frames of 1/60 s. The
 * first frame only puts an action at time zero, so a count written 1 + n means n / 60 s of
 * progress. Landing points are mostly compared exactly, while values on the way and sums of many
 * small steps get a tolerance.
 */
#include "ActionFixture.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

class ActionKinds : public ActionFixture {};

// The action comes from a function so that it is created only when its case runs. The halfway
// value belongs to 0.25 s, half of the 0.5 s that each fade takes.
struct FadeCase {
    const char* name;
    uint8_t startOpacity;
    std::function<ActionInterval*()> make;
    uint8_t halfway;
    uint8_t end;
};

TEST_F(ActionKinds, FadesStartFromTheCurrentOpacity) {
    // Opacity is rounded, not cut off: from 100 the fade in is at 100 + 155 / 2 = 177.5 halfway,
    // which gives 178.
    const FadeCase cases[] = {
        {"fade in from 100", 100, [] { return FadeIn::create(0.5f); }, 178, 255},
        {"fade in when opaque", 255, [] { return FadeIn::create(0.5f); }, 255, 255},
        {"fade out from 100", 100, [] { return FadeOut::create(0.5f); }, 50, 0},
        {"fade to 200 from 0", 0, [] { return FadeTo::create(0.5f, 200); }, 100, 200},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = makeNode();
        node->setOpacity(c.startOpacity);
        run(node, c.make());
        frames(1 + 15);
        EXPECT_EQ(node->getOpacity(), c.halfway);
        frames(15);
        EXPECT_EQ(node->getOpacity(), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionKinds, AFadeInASequenceStartsFromTheOpacityWhenItsTurnComes) {
    Node* node = makeNode();
    // The call-back clears the opacity at 0.1 s, just before the fade's turn. A fade that took its
    // start value any earlier would run from 255 to 255 and show no change.
    run(node, Sequence::create(DelayTime::create(0.1f), CallFunc::create([node] { node->setOpacity(0); }),
                               FadeIn::create(0.2f)));
    frames(1 + 6);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(6);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(6);
    EXPECT_EQ(node->getOpacity(), 255);
}

// The parameter builds an ease from the action it wraps and a period, so one test body covers the
// three elastic curves.
class ElasticEase : public ActionFixture,
                    public ::testing::WithParamInterface<std::function<ActionEase*(ActionInterval*, float)>> {
};

TEST_P(ElasticEase, EndsExactlyWhereTheActionEndsAndSwingsOnTheWay) {
    for (float period : {0.3f, 0.45f}) {
        SCOPED_TRACE(period);
        RefPtr<ActionEase> ease = GetParam()(ScaleTo::create(0.3f, 1.0f), period);
        EXPECT_EQ(ease->ease(0), 0);
        EXPECT_EQ(ease->ease(1), 1);
        // These begin at the curve's two end values, so only a point outside the range from 0 to 1
        // can move them far enough to pass the check.
        float lowest = 0, highest = 1;
        for (int i = 1; i < 100; ++i) {
            lowest = std::min(lowest, ease->ease(i / 100.0f));
            highest = std::max(highest, ease->ease(i / 100.0f));
        }
        EXPECT_TRUE(lowest < 0 || highest > 1) << "an elastic curve overshoots";

        Node* node = makeNode();
        // Going from 0 to 1 makes the node's scale equal to the curve's own value, so any error at
        // either end of the curve shows directly.
        node->setScale(0);
        run(node, ease.get());
        frames(1);
        EXPECT_EQ(node->getScaleX(), 0);
        frames(18);
        EXPECT_EQ(node->getScaleX(), 1.0f);
        EXPECT_EQ(node->getScaleY(), 1.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ElasticEase,
    ::testing::Values([](ActionInterval* a, float p) -> ActionEase* { return EaseElasticIn::create(a, p); },
                      [](ActionInterval* a, float p) -> ActionEase* { return EaseElasticOut::create(a, p); },
                      [](ActionInterval* a, float p) -> ActionEase* {
                          return EaseElasticInOut::create(a, p);
                      }));

TEST_F(ActionKinds, ElasticOutOvershootsTheEndAndInDipsBelowTheStart) {
    // The delay is only something to wrap; the curves are read through ease() and no action is
    // run. The points 0.1 and 0.9 are mirror images, as an ease in is the ease out turned round.
    RefPtr<ActionEase> out = EaseElasticOut::create(DelayTime::create(1));
    RefPtr<ActionEase> in = EaseElasticIn::create(DelayTime::create(1));
    EXPECT_GT(out->ease(0.1f), 1.0f);
    EXPECT_LT(in->ease(0.9f), 0.0f);
    EXPECT_NEAR(out->ease(0.5f), 1.0f, 0.05f) << "settled by half-time";
    EXPECT_NEAR(in->ease(0.5f), 0.0f, 0.05f);
}

TEST_F(ActionKinds, BlinkEndsWithTheVisibilityItStartedWith) {
    Node* node = makeNode();
    // Two blinks in 1 s take 0.5 s each, hidden for the first half and shown for the second. So
    // 0.1 s and 0.6 s fall in hidden halves and 0.3 s in a shown one.
    run(node, Blink::create(1.0f, 2));
    frames(1 + 6);
    EXPECT_FALSE(node->isVisible()); // 0.1 s: first half of the first blink
    frames(12);
    EXPECT_TRUE(node->isVisible()); // 0.3 s
    frames(18);
    EXPECT_FALSE(node->isVisible()); // 0.6 s
    frames(24);
    EXPECT_TRUE(node->isVisible()); // 1.0 s, done
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // An end state that was simply "visible" would pass the part above but fail for a node that
    // starts hidden.
    Node* hidden = makeNode();
    hidden->setVisible(false);
    run(hidden, Blink::create(1.0f, 2));
    frames(1 + 60);
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(ActionKinds, StoppingABlinkShowsTheNodeAgain) {
    Node* node = makeNode();
    run(node, RepeatForever::create(Blink::create(1.0f, 1)));
    // 0.2 s lies in the hidden half of a 1 s blink, so the stop has something to restore, and has
    // to reach the blink through the repeat around it.
    frames(1 + 12);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionKinds, JumpsRiseToTheirHeightAndLandOnTheirOffset) {
    Node* inPlace = makeNode();
    inPlace->setPosition(40, 10);
    // A single hop of 1 s peaks at 0.5 s. Two hops of 0.5 s each peak at 0.25 s, with a quarter of
    // the distance covered, and touch the ground at 0.5 s.
    run(inPlace, JumpBy::create(1.0f, {0, 0}, 150, 1));
    Node* twoHops = makeNode();
    run(twoHops, JumpBy::create(1.0f, {100, 0}, 50, 2));
    frames(1 + 15);
    EXPECT_NEAR(twoHops->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(twoHops->getPositionY(), 50, 1e-3); // top of the first hop
    frames(15);
    EXPECT_NEAR(inPlace->getPositionY(), 10 + 150, 1e-3);
    EXPECT_NEAR(twoHops->getPositionY(), 0, 1e-3); // landed between the hops
    frames(30);
    EXPECT_EQ(inPlace->getPosition(), Vec2(40, 10));
    EXPECT_EQ(twoHops->getPosition(), Vec2(100, 0));
}

TEST_F(ActionKinds, JumpToLandsExactlyOnItsPoint) {
    Node* node = makeNode();
    // With fractions like these, start + (end - start) need not round back to the end, so the
    // exact check below demands a landing on the point itself.
    node->setPosition(13.3f, 7.7f);
    run(node, JumpTo::create(0.4f, {200.1f, 100.3f}, 80, 1));
    // After 0.2 s the straight path is at y = (7.7 + 100.3) / 2 = 54 and the jump adds its full
    // 80, giving 134.
    frames(1 + 12);
    EXPECT_GT(node->getPositionY(), 100.3f) << "above both ends at mid-flight";
    frames(12);
    EXPECT_EQ(node->getPosition(), Vec2(200.1f, 100.3f));
}

TEST_F(ActionKinds, RelativeMovesStackWithOtherMoves) {
    Node* node = makeNode();
    run(node, MoveBy::create(1.0f, {100, 0}));
    run(node, MoveBy::create(1.0f, {0, 50}));
    frames(1 + 30);
    // The shift survives only if each move adds its own increments instead of writing a position
    // worked out from its start: x ends at 100 + 10 and y at 50 + 10.
    node->setPosition(node->getPosition() + Vec2(10, 10)); // other code moves it meanwhile
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(ActionKinds, MoveToEndsOnItsPointWhateverElseMovesTheNode) {
    Node* node = makeNode();
    node->setPosition(0.1f, 0.2f);
    run(node, MoveTo::create(0.5f, {30.7f, -12.9f}));
    // This move is over at half-time, but the (5, 5) it added must not show in the other move's
    // end point.
    run(node, MoveBy::create(0.25f, {5, 5}));
    frames(1 + 30);
    EXPECT_EQ(node->getPosition(), Vec2(30.7f, -12.9f));
}

TEST_F(ActionKinds, ScalesAndRotationsStartFromTheCurrentValues) {
    Node* node = makeNode();
    node->setScale(2, 0.5f);
    node->setRotation(350);
    // The second step multiplies the scale it finds when its turn comes: 1.3 * 2 = 2.6 and 0.7 * 3
    // = 2.1, not 2 * 2 and 0.5 * 3.
    run(node, Sequence::create(ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleBy::create(0.1f, 2.0f, 3.0f)));
    run(node, RotateTo::create(0.2f, 10));
    frames(1 + 6);
    EXPECT_NEAR(node->getScaleX(), 1.3f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.7f, 1e-4);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3) << "the shorter way round, through 360";
    frames(6);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.6f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.1f);
    // The turn passes through 360 on its way, yet must end as the 10 that was asked for, not as
    // 370.
    EXPECT_EQ(node->getRotation(), 10);

    run(node, RotateBy::create(0.3f, -30));
    frames(1 + 18);
    // A relative turn is not wrapped into 0 to 360: 10 - 30 stays -20.
    EXPECT_FLOAT_EQ(node->getRotation(), -20);
}

TEST_F(ActionKinds, TintGoesFromTheCurrentColour) {
    Node* node = makeNode();
    node->setColor({0, 100, 255});
    run(node, TintTo::create(0.2f, 200, 100, 55));
    frames(1 + 6);
    // Each channel moves on its own: 0 to 200 is at 100, 100 stays, and 255 to 55 has come down to
    // 155.
    EXPECT_EQ(node->getColor(), (Color3B{100, 100, 155}));
    frames(6);
    EXPECT_EQ(node->getColor(), (Color3B{200, 100, 55}));
}

TEST_F(ActionKinds, ATargetedActionRunsOnTheOtherNodeAsAStepOfThisOne) {
    Node* scissors = makeNode();
    Node* marker = makeNode();
    bool after = false;
    run(scissors,
        Sequence::create(DelayTime::create(0.1f), TargetedAction::create(marker, Blink::create(1.0f, 2)),
                         CallFunc::create([&after] { after = true; })));
    // The delay takes six frames; six more put the blink at 0.1 s, inside its first hidden quarter
    // second.
    frames(1 + 6 + 6);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u) << "the blink belongs to the sequence";
    // This completes 1.1 s. The step after the blink is instant and must run in the frame in which
    // the blink ends.
    frames(54);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_TRUE(after);
}

TEST_F(ActionKinds, StoppingATargetedActionStopsItsAction) {
    Node* owner = makeNode();
    Node* other = makeNode();
    run(owner, TargetedAction::create(other, Blink::create(1.0f, 1)));
    frames(1 + 12);
    ASSERT_FALSE(other->isVisible());
    owner->stopAllActions();
    EXPECT_TRUE(other->isVisible());
}

TEST_F(ActionKinds, ToggleVisibilityFlips) {
    Node* node = makeNode();
    run(node,
        Sequence::create(ToggleVisibility::create(), DelayTime::create(0.1f), ToggleVisibility::create()));
    // The first toggle takes no time, so it already happens in the frame that starts the sequence.
    frames(1);
    EXPECT_FALSE(node->isVisible());
    frames(6);
    EXPECT_TRUE(node->isVisible());
}

} // namespace
