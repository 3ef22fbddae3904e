/*
 * Checks when timers, updates, actions and queued functions run, and how pausing, removal and
 * destruction affect them. SetUp starts a scene, and the tests then drive time by hand: step()
 * runs frames of 1/60 s, advance() covers a span of seconds, and frame() gives one frame a chosen
 * length. Nothing fires between those calls, so each count can be worked out exactly. Callbacks
 * belong to a target and are told apart by a string key, which is also how they are cancelled.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

using engine::Node;

namespace {

class SchedulerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        app().runScene(scene);
    }
    // The node enters the running scene at once, so what is scheduled on it starts ticking with
    // the next frame. The scene owns it, so a test that removes it and goes on using it needs a
    // RefPtr.
    Node* runningNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

    engine::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, TimerFiresAtMostOncePerFrameAndDropsMissedCalls) {
    Node* node = runningNode();
    std::vector<std::string> calls;
    // The interval is shorter than a frame. Three frames last 0.05 s, room for five intervals, yet
    // only three calls come.
    node->schedule([&](float) { calls.push_back("fast"); }, 0.01f, "fast");
    app().step(3);
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    node->schedule([&](float) { calls.push_back("slow"); }, 0.1f, "slow");
    // The frame is ten slow intervals long, but nine of those calls are dropped, not saved up.
    app().frame(1.0f); // one long frame: each timer fires once
    EXPECT_EQ(calls, (std::vector<std::string>{"fast", "slow"}));
    calls.clear();
    // Five frames are about 0.083 s, short of the 0.1 s interval; the sixth reaches it.
    app().step(5);
    EXPECT_EQ(calls, std::vector<std::string>(5, "fast")) << "the slow timer does not catch up";
    app().step(1);
    EXPECT_EQ(calls.back(), "slow") << "a full interval after the long frame";
}

TEST_F(SchedulerTest, TimerIntervalsCountFromTheFrameAfterScheduling) {
    Node* node = runningNode();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.2f, "tick");
    // Eleven frames are about 0.183 s, still short of the interval.
    app().step(11);
    EXPECT_EQ(fired, 0);
    app().step(1); // 12 frames = 0.2 s
    EXPECT_EQ(fired, 1);
    app().step(12);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, KeyedOneShotAlreadyPendingAddsNothingAndKeepsItsDueTime) {
    Node* node = runningNode();
    std::vector<std::string> calls;
    node->scheduleOnce([&](float) { calls.push_back("first"); }, 0.5f, "task");
    app().advance(0.25f);
    // The key is taken until 0.5 s, so this call is dropped. Had it replaced the first or
    // restarted its delay, "second" would run at 0.75 s, inside the later one second advance.
    node->scheduleOnce([&](float) { calls.push_back("second"); }, 0.5f, "task");
    app().advance(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    app().advance(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // Once it has run, the key is free again.
    node->scheduleOnce([&](float) { calls.push_back("third"); }, 0, "task");
    app().step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(SchedulerTest, OneShotsOnAnyObjectAndAtTheNextFrame) {
    // The target is a plain reference-counted value, not a node, so it has no scene to enter and
    // the timer is registered with the scheduler directly.
    engine::RefPtr<engine::Ref> owner(engine::BoxedInt::create(1));
    int fired = 0;
    scheduler().scheduleOnce([&](float) { ++fired; }, owner.get(), 0, "later", false);
    // Same target and key as the pending one, so it adds nothing and a single call is expected. A
    // delay of 0 still waits for the next frame.
    scheduler().scheduleOnce([&](float) { ++fired; }, owner.get(), 0, "later", false);
    EXPECT_EQ(fired, 0);
    app().step();
    EXPECT_EQ(fired, 1);
    scheduler().unscheduleAllForTarget(owner.get());
}

TEST_F(SchedulerTest, RemovalWithCleanupCancelsTimersAndActionsOfTheSubtree) {
    Node* parent = runningNode();
    Node* child = Node::create();
    parent->addChild(child);
    // Keeps the parent, and through it the child, alive after the scene lets go, so that the child
    // can be queried and added back.
    engine::RefPtr<Node> keep(parent);
    int calls = 0;
    child->scheduleOnce([&](float) { ++calls; }, 0.1f, "late");
    child->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                              engine::CallFunc::create([&] { ++calls; })));
    parent->removeFromParent();
    app().advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("late"));

    // Added back, the node has lost them and can schedule anew.
    scene->addChild(parent);
    child->scheduleOnce([&](float) { ++calls; }, 0, "again");
    app().step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, RemovalWithoutCleanupPausesUntilTheNodeEntersAgain) {
    Node* node = runningNode();
    engine::RefPtr<Node> keep(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "every frame");
    // Without cleanup the timer stays registered but paused. The five frames spent outside are not
    // made up later: two frames after the return give two calls.
    node->removeFromParentAndCleanup(false);
    app().step(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    app().step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneWaitUntilTheyEnter) {
    Node* node = Node::create();
    engine::RefPtr<Node> keep(node);
    std::vector<std::string> calls;
    node->scheduleOnce([&](float) { calls.push_back("timer"); }, 0, "soon");
    // Started after the timer but expected before it, because a frame runs actions ahead of
    // timers. Both have waited ten frames and run in the first frame after entry.
    node->runAction(engine::CallFunc::create([&] { calls.push_back("action"); }));
    node->scheduleUpdate();
    app().step(10);
    EXPECT_TRUE(calls.empty());

    scene->addChild(node);
    app().step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"action", "timer"}));
}

TEST_F(SchedulerTest, PausedNodeKeepsItsTimeAndItsChildrenRun) {
    Node* parent = runningNode();
    Node* child = Node::create();
    parent->addChild(child);
    int parentCalls = 0;
    int childCalls = 0;
    parent->schedule([&](float) { ++parentCalls; }, "p");
    child->schedule([&](float) { ++childCalls; }, "c");
    // Pausing affects this node alone, so the child goes on ticking. After resume() one frame
    // gives one call, not four.
    parent->pause();
    app().step(3);
    EXPECT_EQ(parentCalls, 0);
    EXPECT_EQ(childCalls, 3);
    parent->resume();
    app().step(1);
    EXPECT_EQ(parentCalls, 1);
}

TEST_F(SchedulerTest, PausedNodeStaysPausedWhenItsCallbacksAreCleared) {
    Node* node = runningNode();
    int calls = 0;
    node->pause();
    // Clearing removes the callbacks but not the paused state, so the timer and action added next
    // must start paused as well.
    node->unscheduleAllCallbacks();
    node->schedule([&](float) { ++calls; }, "after clearing");
    node->runAction(engine::CallFunc::create([&] { ++calls; }));
    app().step(3);
    EXPECT_EQ(calls, 0);
    node->resume();
    app().step(1);
    // One call comes from the timer and one from the action, both in the first frame after
    // resume().
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, SameFrameOrderIsQueueThenActionsThenUpdatesThenTimers) {
    class Updating : public Node {
    public:
        static Updating* create(std::vector<std::string>* order) {
            auto* node = initAndAutorelease(new Updating());
            node->_order = order;
            return node;
        }
        void update(float) override { _order->push_back("update"); }
        std::vector<std::string>* _order = nullptr;
    };
    std::vector<std::string> order;
    Updating* node = Updating::create(&order);
    scene->addChild(node);
    // The four kinds are registered in the reverse of the order they must run in, so a scheduler
    // that followed registration order would fail.
    node->schedule([&](float) { order.push_back("timer"); }, "t");
    node->scheduleUpdate();
    node->runAction(engine::CallFunc::create([&] { order.push_back("action"); }));
    scheduler().performFunctionInMainThread([&] { order.push_back("queue"); });
    app().step();
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "action", "update", "timer"}));
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfAndOthersMidFrame) {
    Node* node = runningNode();
    std::vector<std::string> calls;
    // The callback cancels itself and the timer due after it in the same frame, so "b" never runs.
    // "c" is added during the first frame and must wait for the second; if it ran at once, the
    // list would end in two entries of it.
    node->schedule(
        [&](float) {
            calls.push_back("a");
            node->unschedule("a");
            node->unschedule("b");
            node->schedule([&](float) { calls.push_back("c"); }, "c");
        },
        "a");
    node->schedule([&](float) { calls.push_back("b"); }, "b");
    app().step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SchedulerTest, NodeDestroyedWhileItsTimerRunsLeavesNoTask) {
    Node* node = runningNode();
    // The timer removes its own target in the middle of the timer pass. The scheduler must finish
    // the call without touching a dead node and keep no entry for it.
    node->schedule([node](float) { node->removeFromParent(); }, "self-removal");
    app().step(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(scheduler().getTaskCount(), 0u);
}

TEST_F(SchedulerTest, MainThreadQueueTakesFunctionsFromOtherThreadsAndRunsThemOnce) {
    std::vector<int> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                // The lambda takes t by value, as it runs after the thread has ended. The vector
                // needs no lock, because the queued functions all run on the test's own thread
                // inside step().
                scheduler().performFunctionInMainThread([&ran, t] { ran.push_back(t); });
            }
        });
    }
    // Joining first ensures that all 4 * 100 functions are queued before the frame that is
    // expected to run them.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(ran.empty());
    app().step();
    EXPECT_EQ(ran.size(), 400u);
    app().step();
    EXPECT_EQ(ran.size(), 400u);
}

TEST_F(SchedulerTest, FunctionQueuedFromTheQueueRunsAtTheNextFrame) {
    int ran = 0;
    // A frame runs only what was queued before the queue started. If it also took new entries, a
    // function that queues itself again would keep the frame from ending.
    scheduler().performFunctionInMainThread([&] {
        ++ran;
        scheduler().performFunctionInMainThread([&] { ++ran; });
    });
    app().step();
    EXPECT_EQ(ran, 1);
    app().step();
    EXPECT_EQ(ran, 2);
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    Node* node = runningNode();
    int fired = 0;
    // The arguments are interval, repeats and first delay. Two repeats mean three calls, at 0.5,
    // 0.6 and 0.7 s, after which the timer removes itself.
    node->schedule([&](float) { ++fired; }, 0.1f, 2, 0.5f, "limited");
    // 29 frames are about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
    app().step(29);
    EXPECT_EQ(fired, 0);
    app().step(1);
    EXPECT_EQ(fired, 1);
    app().advance(1);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(node->isScheduled("limited"));
}

TEST_F(SchedulerTest, BadArgumentsAreIgnored) {
    Node* node = runningNode();
    // Refused registrations must leave no task behind, and cancelling unknown keys or a null
    // target must do nothing. The last step() checks that a frame still runs after them.
    scheduler().schedule(nullptr, node, 0, "x", false);
    scheduler().schedule([](float) {}, nullptr, 0, "x", false);
    scheduler().schedule([](float) {}, node, 0, "", false);
    scheduler().unschedule("never", node);
    scheduler().unscheduleAllForTarget(nullptr);
    node->unschedule("never");
    EXPECT_EQ(scheduler().getTaskCount(), 0u);
    app().step();
}

} // namespace
