/*
 * Drives touches through a headless app and checks which listeners the EventDispatcher calls, in
 * what order and for how long. Recorder listeners write their name and the touch phase to a
 * journal; a test attaches them to nodes or to fixed priorities, sends touches and compares the
 * journal. The boolean returned from onTouchBegan decides whether a listener hears the later
 * phases, and swallowing decides whether listeners further down hear the touch at all. The closing
 * test builds its own app and checks the helpers for tapping a node and for stepping until a
 * condition holds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/PixelProbe.h"

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

// Puts a fresh scene on screen for each test, since listeners tied to nodes are served only while
// their node is in the running scene.
class TouchDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        app().runScene(scene);
    }
    engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

    // A listener that writes "<name> <phase>" and claims when asked.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows = false) {
        // The callbacks capture the name by value because they run long after this call has
        // returned, and they reach the journal through the fixture.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, engine::Event*) {
            journal.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { journal.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { journal.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, engine::Event*) {
            journal.push_back(name + " cancelled");
        };
        return listener;
    }
    Node* nodeWith(const std::string& name, Node* parent, int z, bool claims, bool swallows = false) {
        Node* node = Node::create();
        parent->addChild(node, z);
        // The listener is tied to the node: its place in the order follows from where the node is
        // drawn, and it falls silent when the node pauses or leaves the scene.
        dispatcher().addEventListenerWithSceneGraphPriority(recorder(name, claims, swallows), node);
        return node;
    }

    engine::Scene* scene = nullptr;
    Journal journal;
};

// The order is the drawing order reversed. A node is drawn after its children with negative z and
// before the others, which gives under, parent, middle, middle child, second at z 0, top. Equal z
// falls back to the order of adding, so "second at z 0" lies above "middle" and its child. No
// listener claims or swallows, so the touch reaches all six.
TEST_F(TouchDispatchTest, SceneGraphListenersGoFromTheTopMostNodeDown) {
    Node* parent = nodeWith("parent", scene, 0, false);
    nodeWith("under", parent, -1, false);
    Node* middle = nodeWith("middle", parent, 0, false);
    nodeWith("middle child", middle, 0, false);
    nodeWith("top", parent, 2, false);
    nodeWith("second at z 0", parent, 0, false);

    app().touchBegan({1, 1});

    EXPECT_EQ(journal, (Journal{"top began", "second at z 0 began", "middle child began", "middle began",
                                "parent began", "under began"}));
}

// Node listeners sit where priority 0 would be. The priorities are registered as 5, -1, -10, 1, so
// the result can only come from sorting: -10, -1, the node, 1, 5.
TEST_F(TouchDispatchTest, FixedPrioritiesBelowZeroComeFirstAndTheOthersLast) {
    nodeWith("node", scene, 0, false);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed 5", false), 5);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed -1", false), -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed -10", false), -10);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed 1", false), 1);

    app().touchBegan({1, 1});

    EXPECT_EQ(journal,
              (Journal{"fixed -10 began", "fixed -1 began", "node began", "fixed 1 began", "fixed 5 began"}));
}

// The watcher on top returns false, so it hears the beginning and nothing more. The swallower
// claims the touch and keeps it from "below", which gets no call even though it would have claimed
// it too.
TEST_F(TouchDispatchTest, OnlyClaimersFollowTheTouchAndSwallowingStopsTheRest) {
    nodeWith("below", scene, 0, true);
    nodeWith("swallower", scene, 1, true, true);
    nodeWith("watcher", scene, 2, false);

    app().drag({1, 1}, {5, 5}, 1);

    EXPECT_EQ(journal, (Journal{"watcher began", "swallower began", "swallower moved", "swallower ended"}));
}

// Both nodes claim without swallowing, so both follow the touch, and each later phase is delivered
// in the same top-down order as the beginning.
TEST_F(TouchDispatchTest, ClaimersThatDoNotSwallowShareTheTouch) {
    nodeWith("below", scene, 0, true);
    nodeWith("above", scene, 1, true);

    app().touchBegan({1, 1});
    app().touchMoved({2, 2});
    app().touchCancelled({2, 2});

    EXPECT_EQ(journal, (Journal{"above began", "below began", "above moved", "below moved", "above cancelled",
                                "below cancelled"}));
}

// The previous location is the one from the event before, while the start stays at the first. At
// the beginning there is no earlier event, so the previous location equals the start, (10, 10).
// The first move still reports (10, 10) and the second reports (20, 30).
TEST_F(TouchDispatchTest, TouchCarriesItsStartAndPreviousLocations) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::pair<Vec2, Vec2>> seen; // previous, start
    Vec2 endLocation;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event*) {
        seen.emplace_back(touch->getPreviousLocation(), touch->getStartLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, engine::Event*) {
        seen.emplace_back(touch->getPreviousLocation(), touch->getStartLocation());
    };
    listener->onTouchEnded = [&](Touch* touch, engine::Event*) { endLocation = touch->getLocation(); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);

    app().touchBegan({10, 10});
    app().touchMoved({20, 30});
    app().touchMoved({25, 35});
    app().touchEnded({40, 50});

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, Vec2(10, 10));
    EXPECT_EQ(seen[1].first, Vec2(10, 10));
    EXPECT_EQ(seen[2].first, Vec2(20, 30));
    for (const auto& [previous, start] : seen) {
        EXPECT_EQ(start, Vec2(10, 10));
    }
    EXPECT_EQ(endLocation, Vec2(40, 50));
}

// Covers removal of a listener that has not had its turn yet and removal of the one now running.
// "later" claims touches but is gone before priority 1 is reached. The remover takes itself off at
// its first move, so the rest of the drag, including the end, goes unheard and no listener
// remains.
TEST_F(TouchDispatchTest, ListenerRemovedDuringDispatchGetsNothingMore) {
    auto* later = recorder("later", true);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*, engine::Event*) {
        journal.push_back("remover began");
        dispatcher().removeEventListener(later);
        return true;
    };
    remover->onTouchMoved = [&](Touch*, engine::Event*) {
        journal.push_back("remover moved");
        dispatcher().removeEventListener(remover);
    };
    remover->onTouchEnded = [&](Touch*, engine::Event*) { journal.push_back("remover ended"); };
    dispatcher().addEventListenerWithFixedPriority(remover, -1);
    dispatcher().addEventListenerWithFixedPriority(later, 1);

    app().drag({1, 1}, {2, 2}, 2);

    EXPECT_EQ(journal, (Journal{"remover began", "remover moved"}));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(TouchDispatchTest, NodeDestroyedByAnEarlierListenerIsSkipped) {
    Node* victim = nodeWith("victim", scene, 0, true);
    auto* killer = EventListenerTouchOneByOne::create();
    killer->onTouchBegan = [&](Touch*, engine::Event*) {
        victim->removeFromParent();
        return false;
    };
    // Priority -1 puts the killer ahead of the node listeners, so the victim is destroyed while
    // its own turn is still pending in the same dispatch.
    dispatcher().addEventListenerWithFixedPriority(killer, -1);
    app().step(); // only the scene owns the victim now
    app().tap({1, 1});
    EXPECT_TRUE(journal.empty());
    // Destroying a node must also drop the listeners registered for it.
    EXPECT_FALSE(dispatcher().hasEventListenersForTarget(victim));
}

TEST_F(TouchDispatchTest, ClaimerWhoseNodeLeavesOrPausesMidTouchHearsNoMore) {
    Node* node = nodeWith("node", scene, 0, true);
    // Keeps the node alive once it has left its parent, so that the silence comes from leaving the
    // scene and not from the node's destruction.
    engine::RefPtr<Node> keep(node);
    app().touchBegan({1, 1});
    node->pause();
    app().touchMoved({2, 2});
    node->resume();
    // The node was resumed first, so a pause cannot explain why the end is not delivered.
    node->removeFromParentAndCleanup(false);
    app().touchEnded({2, 2});
    EXPECT_EQ(journal, (Journal{"node began"}));
}

TEST_F(TouchDispatchTest, PausedNodesAndNodesOutsideTheRunningSceneGetNothing) {
    Node* paused = nodeWith("paused", scene, 0, true);
    paused->pause();
    Node* detached = Node::create();
    // A node without a parent has no other lasting owner, so this reference holds it until it is
    // added to the scene.
    engine::RefPtr<Node> keep(detached);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("detached", true), detached);
    app().tap({1, 1});
    EXPECT_TRUE(journal.empty());

    paused->resume();
    // At z 1 the formerly detached node lies above the paused one at z 0, so it comes first in
    // both phases. Its listener was registered while it was outside the scene and works without
    // being registered again.
    scene->addChild(detached, 1);
    app().tap({1, 1});
    EXPECT_EQ(journal, (Journal{"detached began", "paused began", "detached ended", "paused ended"}));
}

TEST_F(TouchDispatchTest, CoveredSceneGetsNoTouchesUntilItIsRevealed) {
    nodeWith("host", scene, 0, true);
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    // Gives the director a frame to carry out the scene change before the tap; the same goes for
    // the step after popScene.
    app().step();
    app().tap({1, 1});
    EXPECT_TRUE(journal.empty());
    engine::Director::getInstance()->popScene();
    app().step();
    app().tap({1, 1});
    EXPECT_EQ(journal, (Journal{"host began", "host ended"}));
}

// The handler sends an end and a new beginning while the first beginning is still being
// dispatched. Both are dropped with one log line each, hence the count of 2. The outer touch is
// unharmed: the tap's own end still arrives, once.
TEST_F(TouchDispatchTest, TouchDispatchedFromInsideACallbackIsIgnored) {
    auto* nested = EventListenerTouchOneByOne::create();
    nested->onTouchBegan = [&](Touch*, engine::Event*) {
        journal.push_back("began");
        app().touchEnded({1, 1});
        app().touchBegan({2, 2});
        return true;
    };
    nested->onTouchEnded = [&](Touch*, engine::Event*) { journal.push_back("ended"); };
    dispatcher().addEventListenerWithFixedPriority(nested, 1);
    pixelprobe::LogLines log;
    app().tap({1, 1});
    EXPECT_EQ(journal, (Journal{"began", "ended"}));
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(TouchDispatchTest, DisabledListenersAreSkipped) {
    auto* listener = recorder("off", true);
    listener->setEnabled(false);
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    app().tap({1, 1});
    EXPECT_TRUE(journal.empty());
}

// While finger 0 is down, everything from finger 1 is ignored. Its end in particular must not
// finish the touch of finger 0, whose own end is the one recorded.
TEST_F(TouchDispatchTest, OneFingerAtATime) {
    dispatcher().addEventListenerWithFixedPriority(recorder("l", true), 1);
    app().touchBegan({1, 1}, 0);
    app().touchBegan({9, 9}, 1);
    app().touchMoved({9, 9}, 1);
    app().touchEnded({9, 9}, 1);
    app().touchEnded({1, 1}, 0);
    EXPECT_EQ(journal, (Journal{"l began", "l ended"}));
}

// The listener would claim any touch that began, so the empty journal shows that later phases need
// a recorded claim first.
TEST_F(TouchDispatchTest, MovesAndEndsWithoutABeginningAreIgnored) {
    dispatcher().addEventListenerWithFixedPriority(recorder("l", true), 1);
    app().touchMoved({1, 1});
    app().touchEnded({1, 1});
    app().touchCancelled({1, 1});
    EXPECT_TRUE(journal.empty());
}

// The node has two listeners and both go in one call. Without the second argument the child's
// listener stays, as "child began" shows; passing true takes in the descendants as well.
TEST_F(TouchDispatchTest, RemovingAllListenersOfATarget) {
    Node* node = nodeWith("a", scene, 0, false);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("b", false), node);
    Node* child = nodeWith("child", node, 0, false);
    dispatcher().removeEventListenersForTarget(node);
    app().tap({1, 1});
    EXPECT_EQ(journal, (Journal{"child began"}));
    dispatcher().removeEventListenersForTarget(node, true);
    EXPECT_FALSE(dispatcher().hasEventListenersForTarget(child));
}

// Refused calls must leave no trace. The listener turned down for a null node can still be
// registered afterwards, and its second registration at priority 2 neither moves nor doubles it:
// the count is 1 and the touch is heard once.
TEST_F(TouchDispatchTest, BadRegistrationsAreRefused) {
    auto* listener = recorder("l", false);
    dispatcher().addEventListenerWithSceneGraphPriority(nullptr, scene);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, nullptr);
    dispatcher().addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    dispatcher().addEventListenerWithFixedPriority(listener, 2); // already registered
    dispatcher().removeEventListener(nullptr);
    dispatcher().removeEventListenersForTarget(nullptr);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    app().touchBegan({1, 1});
    EXPECT_EQ(journal, (Journal{"l began"}));
}

} // namespace

namespace {

TEST(HeadlessAppTest, TapsANodeAtItsWorldCentreAndStepsUntilAConditionHolds) {
    testsupport::HeadlessApp app;
    engine::Scene* scene = engine::Scene::create();
    app.runScene(scene);
    Node* box = Node::create();
    box->setContentSize({40, 20});
    // With the anchor in the middle, the world centre is the position itself, whatever the scale.
    // At scale 2 the box spans (60, 180) to (140, 220), whose centre is (100, 200).
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100, 200);
    box->setScale(2);
    scene->addChild(box);
    Vec2 tapped;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event*) {
        tapped = touch->getLocation();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  box);
    app.tapNode(box);
    EXPECT_EQ(tapped, Vec2(100, 200));

    bool fired = false;
    box->scheduleOnce([&](float) { fired = true; }, 0.5f, "half a second");
    // stepUntil reports whether the condition came true within the limit. The timer fires at 0.5
    // of the allowed 1 second, and the elapsed time shows that stepping stopped there. The last
    // call has a condition that never holds, so it gives up and returns false.
    EXPECT_TRUE(app.stepUntil([&] { return fired; }, 1));
    EXPECT_NEAR(app.elapsed(), 0.5, 1e-3);
    EXPECT_FALSE(app.stepUntil([] { return false; }, 0.1f));
}

} // namespace
