/*
 * Checks how a node's opacity and colour combine with its parent's into the displayed values, and
 * that hiding a node does not stop its timers. Each node keeps its own value, and a parent with
 * the matching cascade flag scales the child's by its displayed one, as a fraction of 255. The
 * displayed values are read straight after each setter with no frame in between, so a change must
 * reach the subtree at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::Color3B;
using engine::Node;

namespace {

class NodeLookTest : public testsupport::EngineTest {};

TEST_F(NodeLookTest, OpacityPassesToChildrenOnlyWhereTheParentCascades) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setOpacity(128);

    root->setOpacity(0);
    EXPECT_EQ(middle->getDisplayedOpacity(), 255); // no cascade by default
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);

    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(middle->getDisplayedOpacity(), 0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128); // middle does not cascade

    // With both flags on, the leaf shows 128 * 128 / 255, which is 64 after dropping the fraction.
    root->setOpacity(128);
    middle->setCascadeOpacityEnabled(true);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);

    // Switching the flag off must restore the subtree at once: middle returns to its own 255, and
    // the leaf is again scaled by 255/255 only.
    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(middle->getDisplayedOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getOpacity(), 128);
}

TEST_F(NodeLookTest, ChildAddedUnderACascadingParentTakesItsDisplayedValues) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(51);
    parent->setColor({255, 0, 128});
    Node* child = Node::create();
    child->setColor({128, 255, 255});
    // Adding the child is enough to update it. Per channel, 128 * 255 / 255 = 128, 255 * 0 / 255 =
    // 0 and 255 * 128 / 255 = 128.
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));

    parent->removeChild(child, false);
    // Detached, it shows its own values again the next time they are set.
}

TEST_F(NodeLookTest, ColourCascadeIsIndependentOfOpacityCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Only the opacity flag is on, so the black parent leaves the child white while its opacity of
    // 0 still gets through.
    parent->setCascadeOpacityEnabled(true);
    parent->setColor({0, 0, 0});
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
}

TEST_F(NodeLookTest, HiddenNodesStillRunTheirTimers) {
    engine::Scene* scene = engine::Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    app().runScene(scene);
    int calls = 0;
    node->setVisible(false);
    node->schedule([&](float) { ++calls; }, "poll");
    app().step(3);
    EXPECT_EQ(calls, 3);
}

} // namespace
