/*
 * Checks the mapping between a node's own space and world space for position, anchor, rotation,
 * scale and nesting. Most tests build nodes with box(), set a transform and compare converted
 * points or bounding boxes with values worked out by hand. No frame is stepped, so a conversion
 * has to reflect the setters called just before it. The results pass through float trigonometry
 * and matrix products, hence the tolerance in expectNear.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/event/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

class NodeTransformTest : public testsupport::EngineTest {};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << "width";
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << "height";
}

// The node comes back without a parent, so until a test adds it to one, its position is directly
// in world coordinates.
Node* box(float width, float height, Vec2 anchor, Vec2 position) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

TEST_F(NodeTransformTest, PositionPlacesTheAnchorPoint) {
    // The anchor lies at (50, 25) inside the node, so the lower left corner lands at (200 - 50,
    // 300 - 25) = (150, 275).
    Node* node = box(100, 50, {0.5f, 0.5f}, {200, 300});
    expectNear(node->convertToWorldSpace({0, 0}), {150, 275});
    expectNear(node->convertToWorldSpace({100, 50}), {250, 325});
    expectNear(node->getBoundingBox(), Rect(150, 275, 100, 50));
    // The AR variant measures from the anchor point, so its zero is the node's position.
    expectNear(node->convertToWorldSpaceAR({0, 0}), {200, 300});
}

TEST_F(NodeTransformTest, PositiveRotationTurnsClockwise) {
    Node* node = box(0, 0, {0, 0}, {0, 0});
    node->setRotation(90);
    // The x axis points down after a quarter turn clockwise (y up).
    expectNear(node->convertToWorldSpace({10, 0}), {0, -10});
    node->setRotation(30);
    // A point along the node's x axis at angle a lies at (L cos a, -L sin a).
    expectNear(node->convertToWorldSpace({10, 0}), {8.660254f, -5});
}

TEST_F(NodeTransformTest, NegativeScaleMirrorsAboutTheAnchorAndMirrorsChildren) {
    // The anchor is at x = 50 in the parent. The child's corner at 80 is 30 to the right of it and
    // mirrors to 300 - 30 = 270; the child's local x of 10 is 40 to the right and mirrors to 260.
    // The bounding box is symmetric about the anchor, so it keeps a positive width and its place.
    Node* parent = box(100, 40, {0.5f, 0}, {300, 100});
    parent->setScaleX(-1);
    Node* child = box(10, 10, {0, 0}, {80, 0});
    parent->addChild(child);
    expectNear(parent->getBoundingBox(), Rect(250, 100, 100, 40));
    // The child near the right edge ends up near the left one.
    expectNear(child->convertToWorldSpace({0, 0}), {270, 100});
    expectNear(child->convertToWorldSpace({10, 0}), {260, 100});
}

TEST_F(NodeTransformTest, BoundingBoxCoversTheTurnedAndScaledContent) {
    Node* node = box(40, 20, {0.5f, 0.5f}, {100, 100});
    node->setRotation(90);
    node->setScale(2);
    // Scaling gives 80 by 40, and the quarter turn swaps the sides to 40 by 80. Centred on (100,
    // 100), that box starts at (80, 60).
    expectNear(node->getBoundingBox(), Rect(80, 60, 40, 80));
}

TEST_F(NodeTransformTest, WorldAndNodeSpaceRoundTripThroughNestedNodes) {
    Node* outer = box(200, 200, {0.5f, 0.5f}, {480, 320});
    // Uneven scales, a mirrored axis and two rotations make the order of the matrix steps matter,
    // so a wrong order in one direction would break the round trip.
    outer->setScale(1.5f, 0.75f);
    outer->setRotation(-37);
    Node* inner = box(30, 60, {0.1f, 0.3f}, {20, 150});
    inner->setRotation(12);
    inner->setScaleY(-2);
    outer->addChild(inner);
    for (const Vec2 world : {Vec2(0, 0), Vec2(480, 320), Vec2(-13, 777)}) {
        expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(world)), world);
    }
    engine::Touch touch(0, {500, 300});
    expectNear(inner->convertTouchToNodeSpace(&touch), inner->convertToNodeSpace({500, 300}));
}

TEST_F(NodeTransformTest, LayerPositionIsItsLowerLeftCornerAndItScalesAboutItsCentre) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Size(960, 640));
    layer->setPosition(10, 20);
    // The position names the corner although scaling pivots about the centre, so for a layer the
    // anchor does not shift the placement.
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    layer->setPosition(0, 0);
    layer->setScale(0.5f);
    // The pivot is (480, 320), so at half scale the corner moves half way towards it, to (240,
    // 160), and the pivot itself stays put.
    expectNear(layer->convertToWorldSpace({0, 0}), {240, 160});
    expectNear(layer->convertToWorldSpace({480, 320}), {480, 320});
    // With anchor (0,0) the same scale pivots about the corner.
    layer->setAnchorPoint({0, 0});
    expectNear(layer->convertToWorldSpace({960, 640}), {480, 320});
}

// A subclass that reports other values to game code; the engine's own
// transforms must not use them.
class ReportingNode : public Node {
public:
    static ReportingNode* create() { return initAndAutorelease(new ReportingNode()); }
    float getScale() const override { return 7; }
    float getScaleX() const override { return 7; }
    float getScaleY() const override { return 7; }
    float getRotation() const override { return 45; }
};

TEST_F(NodeTransformTest, TransformsUseTheStoredFieldsNotTheVirtualGetters) {
    ReportingNode* node = ReportingNode::create();
    node->setScale(2);
    node->setRotation(0);
    // The stored scale of 2 and rotation of 0 give (2, 2). The getters' values of 7 and 45 degrees
    // would have put the point near (9.9, 0).
    expectNear(node->convertToWorldSpace({1, 1}), {2, 2});
    EXPECT_EQ(node->getScale(), 7);
}

TEST_F(NodeTransformTest, SingularTransformsGiveFiniteResults) {
    Node* node = box(10, 10, {0.5f, 0.5f}, {5, 5});
    // A zero scale has no inverse, so no particular local point is expected, only one free of
    // infinities and NaN.
    node->setScale(0);
    const Vec2 local = node->convertToNodeSpace({3, 4});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}

} // namespace
