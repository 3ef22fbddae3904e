/*
 * Pins down how the manager orders, counts, pauses and cancels actions, above all when a call-back
 * changes them in the middle of an update. Many tests use instant actions that append a name to a
 * shared list, and read from it what ran and in which order. An action's first update only puts it
 * at time zero, though instant steps already run then; frame counts of the form 1 + n thus stand
 * for n / 60 s of progress.
 */
#include "ActionFixture.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"

using namespace engine;

namespace {

class ActionManagerTest : public ActionFixture {
protected:
    // The name is captured by value because the call-back runs long after this function's argument
    // may be gone.
    CallFunc* record(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name); });
    }

    std::vector<std::string> calls;
};

TEST_F(ActionManagerTest, ActionsOfOneNodeEndingInTheSameFrameRunInStartOrder) {
    Node* node = makeNode();
    run(node, Sequence::create(DelayTime::create(0.3f), record("shown")));
    run(node, Sequence::create(DelayTime::create(0.3f), record("returned")));
    // Due earlier but started later: start order still decides within a frame.
    run(node, Sequence::create(DelayTime::create(0.1f), record("third")));
    frames(1);
    // One step of 0.3 s passes both due times, 0.1 s and 0.3 s, so all three sequences end in the
    // same update.
    frames(1, 0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "returned", "third"}));
}

TEST_F(ActionManagerTest, AnActionStartedDuringAnUpdateWaitsForTheNextOne) {
    Node* node = makeNode();
    Node* other = makeNode();
    run(node, Sequence::create(record("first"), CallFunc::create([&] {
                                   // One action joins the node that is being stepped, the other a
                                   // node that had none. Both are instant, so running them in this
                                   // update would put their names in the list a frame too early.
                                   run(node, record("same node"));
                                   run(other, record("other node"));
                               })));
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "same node", "other node"}));
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = makeNode();
    Action* shake = run(node, RepeatForever::create(RotateBy::create(0.3f, 30)));
    Action* secondShake = run(node, RepeatForever::create(ScaleBy::create(0.3f, 1.1f)));
    Action* cast = run(node, DelayTime::create(1.0f));
    shake->setTag(10000);
    secondShake->setTag(10000);
    cast->setTag(1000);

    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(10000), shake) << "the first in start order";
    EXPECT_EQ(node->getActionByTag(1000), cast);
    EXPECT_EQ(node->getActionByTag(7), nullptr);

    // Takes only the first match. The two looping actions share this tag, so the count goes from 3
    // to 2 and the next search finds the second.
    node->stopActionByTag(10000);
    EXPECT_EQ(node->getActionByTag(10000), secondShake);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(10000);
    EXPECT_EQ(node->getActionByTag(10000), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    frames(1 + 60);
    EXPECT_EQ(node->getActionByTag(1000), nullptr) << "finished actions are gone";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CountsIncludePausedActionsAndStopAllEmptiesTheNode) {
    Node* node = makeNode();
    run(node, MoveBy::create(1.0f, {10, 0}));
    run(node, FadeOut::create(1.0f));
    manager().pauseTarget(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The paused fade never had an update, and stopping it must not carry it to its end value.
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionManagerTest, StoppingTheNodesActionsInACallbackCancelsTheRest) {
    Node* node = makeNode();
    bool laterStep = false;
    // Both steps are instant and due in the same update, so the stop has to take effect between
    // two steps of one sequence.
    run(node, Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                               CallFunc::create([&] { laterStep = true; })));
    run(node, MoveBy::create(1.0f, {60, 0}));
    frames(1);
    frames(30);
    EXPECT_FALSE(laterStep);
    EXPECT_EQ(node->getPositionX(), 0) << "the move was stopped before its first step";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayStopEverythingAndStartAFreshAction) {
    Node* node = makeNode();
    Action* loop = nullptr;
    // The call-back reads loop through a reference, because run() has yet to return its value when
    // the lambda is made. It is set long before the call-back fires at 0.1 s.
    loop = run(node, RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                                node->stopAllActions();
                                                                run(node, record("fresh"));
                                                                run(node, loop); // the same loop again
                                                            }))));
    frames(1 + 6);
    // The call-back has just fired in the seventh frame. What it started waits for the next
    // update: one recorder and the loop, hence two. The recorder then runs and ends, leaving the
    // loop alone.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"fresh"});
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, StoppingAnotherNodesActionsFromACallbackIsSafe) {
    Node* first = makeNode();
    Node* second = makeNode();
    // This node got its action first and is stepped first, so the stop reaches the other node
    // before that node's action has run at all.
    run(first, CallFunc::create([&] { second->stopAllActions(); }));
    run(second, record("never"));
    frames(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionManagerTest, CleanupCancelsAPendingCallback) {
    RefPtr<Node> parent = makeNode();
    Node* child = Node::create();
    parent->addChild(child);
    run(child, Sequence::create(DelayTime::create(0.5f), record("late")));
    // Drops the pool's hold, so the removal below can destroy the child while its sequence is
    // still waiting.
    AutoreleasePool::instance().drain();
    // Ten frames are 0.15 s of progress, well short of the 0.5 s delay; the 60 after the removal
    // would carry it far past.
    frames(10);
    parent->removeChild(child, true); // the parent held the last reference
    frames(60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionManagerTest, RemoveSelfWithCleanupEndsTheSequence) {
    Node* parent = makeNode();
    Node* child = Node::create();
    parent->addChild(child);
    run(child, Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), record("after removal")));
    AutoreleasePool::instance().drain(); // the child dies during its own removal
    // Five sixtieths fall short of the 0.1 s delay, so the child is still there; the next frame
    // completes the sixth.
    frames(1 + 5);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    frames(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    frames(5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionManagerTest, RemoveSelfWithoutCleanupKeepsTheNodesActions) {
    Node* parent = makeNode();
    // The fixture holds this child, so it outlives its removal from the parent and its sequence
    // can go on.
    Node* child = makeNode();
    parent->addChild(child);
    run(child, Sequence::create(RemoveSelf::create(false), record("after removal")));
    frames(1);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"after removal"});
}

TEST_F(ActionManagerTest, PausedTargetsDoNotAdvanceAndResumeWhereTheyWere) {
    Node* node = makeNode();
    run(node, MoveTo::create(1.0f, {60, 0}));
    // 60 units in 1 s are one unit a frame, which makes the position a frame counter: 30 here, and
    // 31 one frame after the resume. Counting the 100 paused frames would put it at 60.
    frames(1 + 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    manager().pauseTarget(node);
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    manager().resumeTarget(node);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 31, 1e-3) << "no catch-up for the paused time";
}

TEST_F(ActionManagerTest, ANodePausedBeforeItsFirstActionKeepsItWaiting) {
    Node* node = makeNode();
    // The node has no action to pause yet, so the pause must be remembered for the node itself and
    // hold although the action is added as not paused.
    manager().pauseTarget(node);
    run(node, Show::create());
    node->setVisible(false);
    frames(3);
    EXPECT_FALSE(node->isVisible());
    manager().resumeTarget(node);
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionManagerTest, ActionsAddedPausedStartOnResume) {
    Node* node = makeNode();
    node->setVisible(false);
    // The final true adds the action paused. The 30 frames that follow are 0.5 s and would outlast
    // the 0.1 s delay if they counted.
    manager().addAction(Sequence::create(DelayTime::create(0.1f), Show::create()), node, true);
    frames(30);
    EXPECT_FALSE(node->isVisible());
    manager().resumeTarget(node);
    frames(1 + 5);
    EXPECT_FALSE(node->isVisible()) << "the clock starts at the first update after the resume";
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionManagerTest, MissingActionsAndNodesAreIgnoredWithOneLine) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    Node* node = makeNode();
    manager().addAction(nullptr, node, false);
    manager().addAction(DelayTime::create(1), nullptr, false);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, Show::create()), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr), nullptr);
    Action* action = run(node, DelayTime::create(1));
    manager().addAction(action, makeNode(), false); // already running elsewhere
    manager().removeAction(nullptr);
    manager().removeAllActionsFromTarget(nullptr);
    // The sink writes to a local vector, so the old one must be back before this test returns.
    setLogSink(previous);
    // Three refused addAction calls and four factories given null make seven lines; the two
    // removals of null add none.
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(2);
}

TEST_F(ActionManagerTest, NullStepsOfASequenceAreLeftOut) {
    Node* node = makeNode();
    // A null does not end the list: the step after it still runs.
    run(node, Sequence::create(record("a"), nullptr, record("b"), nullptr));
    run(node, Spawn::create(nullptr, record("c")));
    run(node, Sequence::create());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ANegativeOrNaNDeltaCountsAsNoTime) {
    Node* node = makeNode();
    run(node, MoveTo::create(1.0f, {60, 0}));
    frames(1);
    // Neither step may move the clock: 60 normal frames later the move ends exactly on time. A NaN
    // let into the elapsed time would spoil every position after it.
    frames(1, -0.5f);
    frames(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(node->getPositionX(), 0);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, AFinishedActionCanRunAgain) {
    Node* node = makeNode();
    // The reference keeps the action alive once the manager has let go of it at the end of its
    // first run.
    RefPtr<Action> hop = MoveBy::create(0.1f, {10, 0});
    run(node, hop.get());
    frames(1 + 6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The second run must take the node's present position as its start and begin its time anew:
    // 10 + 10 = 20.
    run(node, hop.get());
    frames(1 + 6);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
}

} // namespace
