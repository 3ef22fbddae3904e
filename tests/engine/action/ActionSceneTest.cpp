/*
 * Drives node actions through the application's frame loop and checks when their effects show on
 * nodes inside the running scene, outside it, or under a pushed one. The fixture runs a fresh
 * scene for each test, addNode() hangs nodes in it, and step(n) advances n frames. The first frame
 * of an action only starts its clock, so a duration of n frames takes n + 1 steps.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Actions run through the director's frame loop on nodes of a running scene.
class ActionInScene : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        app().runScene(scene);
    }

    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
};

TEST_F(ActionInScene, ADelayedShowTakesItsExactTimeInTheFrameLoop) {
    Node* node = addNode();
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.45f), Show::create()));
    // At 1/60 s a frame, 27 steps count only 26 frames (0.433 s). The next one brings the clock to
    // 27/60 = 0.45 s, and Show runs in that same frame.
    app().step(27);
    EXPECT_FALSE(node->isVisible());
    app().step(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionInScene, StoppingBeforeTheNextFrameCancelsAnInstantReturn) {
    Node* hand = addNode();
    hand->setPosition(300, 200);
    hand->setVisible(false);
    hand->runAction(Sequence::create(Place::create({10, 20}), Show::create()));
    hand->stopAllActions();
    app().step(2);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(300, 200));
}

TEST_F(ActionInScene, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    RefPtr<Node> node = Node::create();
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
    app().step(30);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node.get());
    // The 30 earlier frames left the clock unstarted, so these 6 steps count 5 frames (0.083 s)
    // and the seventh reaches 0.1 s.
    app().step(6);
    EXPECT_FALSE(node->isVisible()) << "the clock starts on the first frame after the entry";
    app().step(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionInScene, ActionsUnderAPushedSceneWaitAndGoOnAfterThePop) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // One starting frame and 30 counted ones take the node through half of its 60 units.
    app().step(31);
    const float before = node->getPositionX();
    EXPECT_NEAR(before, 30, 1e-3);
    Director::getInstance()->pushScene(Scene::create());
    app().step(120);
    EXPECT_LT(node->getPositionX() - before, 1.5f) << "at most the frame of the push itself";
    Director::getInstance()->popScene();
    app().step(60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(ActionInScene, APausedNodeHoldsItsActionsAndItsChildrenGoOn) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    parent->runAction(MoveBy::create(1.0f, {60, 0}));
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    parent->pause();
    app().step(61);
    EXPECT_EQ(parent->getPositionX(), 0);
    EXPECT_NEAR(child->getPositionX(), 60, 1e-3);
    parent->resume();
    // The parent was paused before its first frame, so its clock starts only now and needs the
    // full 1 + 60 steps.
    app().step(61);
    EXPECT_NEAR(parent->getPositionX(), 60, 1e-3);
}

TEST_F(ActionInScene, RemovingAScreenWithCleanupCancelsItsPendingCallbacks) {
    Node* screen = addNode();
    Node* button = Node::create();
    screen->addChild(button);
    int calls = 0;
    screen->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&calls] { ++calls; })));
    button->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&calls] { ++calls; })));
    // Ten steps are short of the 18 counted frames in 0.3 s, so both callbacks are still pending
    // at the removal. They share one counter, so zero shows that the child's callback went with
    // its parent's.
    app().step(10);
    screen->removeFromParentAndCleanup(true);
    app().step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionInScene, RemoveSelfAtTheEndOfAnEffect) {
    Node* effect = addNode();
    effect->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
    // 29 counted frames make 0.483 s; the 31st step completes the half second and removes the node
    // in the same frame.
    app().step(30);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    app().step(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
