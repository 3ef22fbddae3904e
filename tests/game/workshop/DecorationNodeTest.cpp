/*
 * Checks one sticker node on its own, without the decorating screen, by sending raw touches at
 * offsets from a fixed point. The fixture's listener stands in for the screen: it records the
 * events the node hands on and moves the node to the finger. A selected sticker keeps taps and
 * turns to itself and hands on only a pick-up, whereas an unselected one passes its touches to the
 * listener. A sticker has to be placed before its radius is read.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/ResourceManager.h"
#include "Framework/ScreenMetrics.h"
#include "Workshop/DecorationNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;
using engine::ui::TouchEventType;

const Vec2 kAt{480, 320};

// One sticker of decoration 1 on a running scene, with the events it hands on.
class Sticker : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app().useAssetRoot(testsupport::HeadlessApp::builtAssetRoot());
        scene = engine::Scene::create();
        app().runScene(scene);
    }
    void TearDown() override {
        // The scale is a global that one test changes, so it is put back for the tests that
        // follow.
        GAME_SCALE_X = 1;
        EngineTest::TearDown();
    }
    // The circle's picture comes from the decoration resources. They are loaded or removed before
    // the node is created, and without them the circle has no size.
    DecorationNode* place(bool withCircle = true) {
        if (withCircle) {
            ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_DECORATION);
        } else {
            ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_DECORATION, false);
        }
        node = engine::createObject<DecorationNode>();
        node->setDecorationID(1);
        node->setPosition(kAt);
        scene->addChild(node);
        node->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            events.push_back(type);
            node->setPosition(node->getParent()->convertToNodeSpace(node->getTouch()->getLocation()));
        });
        return node;
    }
    // Half the circle's width at scale 1; the radius that decides a hit grows and shrinks with the
    // picture.
    float radius() const { return node->getCircleSprite()->getContentSize().width / 2; }
    // Needs at least one point. The last point is both the final move and the release.
    void drag(const std::vector<Vec2>& points) {
        app().touchBegan(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            app().touchMoved(points[i]);
        }
        app().touchEnded(points.back());
    }

    engine::Scene* scene = nullptr;
    DecorationNode* node = nullptr;
    std::vector<TouchEventType> events;
};

TEST_F(Sticker, ANewStickerIsSelectedAndATapTogglesItMovingItToTheTapOnlyWhenUnselected) {
    place();
    EXPECT_TRUE(node->isSelected());
    EXPECT_TRUE(node->getCircleSprite()->isVisible());
    app().tap(kAt + Vec2(3, 0));
    EXPECT_FALSE(node->isSelected());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(node->getPosition(), kAt);
    // Now unselected, the sticker hands the tap on, and it is the listener that shifts it by the 3
    // units.
    app().tap(kAt + Vec2(3, 0));
    EXPECT_TRUE(node->isSelected());
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
    EXPECT_EQ(node->getPosition(), kAt + Vec2(3, 0));
}

TEST_F(Sticker, ADragFromInsideTheCircleIsHandedToTheScreenAsAPickUp) {
    place();
    drag({kAt, kAt + Vec2(20, 0), kAt + Vec2(60, 0)});
    EXPECT_FALSE(node->isSelected());
    // The press is held back, since it may still become a tap, which hands on nothing. Began comes
    // only once the finger has moved, so two moves yield one Began and one Moved.
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                   TouchEventType::Ended}));
    EXPECT_EQ(node->getPosition(), kAt + Vec2(60, 0));
}

TEST_F(Sticker, TurningAndScalingStayWithinHalfAndOneAndAHalfAndMoveTheHitRadius) {
    place();
    const float r = radius();
    struct Case {
        Vec2 to;
        float scale;
        float rotation;
    };
    // Each drag starts at distance r on the right. Ending at 3 r would give 3 and is held to 1.5;
    // 0.2 r is raised to 0.5; 1.2 r passes unchanged. Up counts as -90 and left as 180.
    for (const Case& c :
         {Case{{3 * r, 0}, 1.5f, 0}, Case{{0, 0.2f * r}, 0.5f, -90}, Case{{-1.2f * r, 0}, 1.2f, 180}}) {
        // Resetting the picture also resets the hit radius. Left at 1.5, the next press at r would
        // fall inside the circle and become a pick-up.
        node->getPictureSprite()->setScale(1);
        node->getPictureSprite()->setRotation(0);
        app().touchBegan(kAt + Vec2(r, 0));
        app().touchMoved(kAt + c.to);
        EXPECT_NEAR(node->getScale(), c.scale, 1e-4) << c.to.x << "," << c.to.y;
        // Both angles are brought into one turn, so that -180 and 180 count as equal.
        EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360), std::fmod(c.rotation + 360, 360), 1e-3);
        EXPECT_FLOAT_EQ(node->getScaleY(), node->getScaleX());
        EXPECT_NEAR(node->getContentSize().width, 96 * c.scale, 1e-3);
        app().touchEnded(kAt + c.to);
        EXPECT_TRUE(node->isSelected());
    }
    EXPECT_TRUE(events.empty());
    // At scale 1.2 a touch just inside 1.2 r is inside the circle: a pick-up.
    drag({kAt + Vec2(1.15f * r, 0), kAt + Vec2(1.15f * r + 20, 0)});
    EXPECT_FALSE(node->isSelected());
    EXPECT_EQ(events.front(), TouchEventType::Began);
}

TEST_F(Sticker, ATouchOfFiveAndAHalfIsNoMoveWhileDownAtScaleOnePointTwoButIsOneOnRelease) {
    GAME_SCALE_X = 1.2f;
    place();
    app().touchBegan(kAt);
    app().touchMoved(kAt + Vec2(5.5f, 0));
    EXPECT_TRUE(node->isSelected());
    app().touchEnded(kAt + Vec2(5.5f, 0));
    // Still selected, so the release was not taken as a tap, which would have deselected it; with
    // no events handed on, it was no pick-up either.
    EXPECT_TRUE(node->isSelected());
    EXPECT_TRUE(events.empty());
}

TEST_F(Sticker, ASelectedStickerClaimsTouchesFarOutsideItsPictureAndAnUnselectedOneDoesNot) {
    place();
    const Vec2 far = kAt + Vec2(300, 200);
    // Claimed: its release is a tap on the sticker, which deselects it.
    app().tap(far);
    EXPECT_FALSE(node->isSelected());
    // The same point again: no longer selected, the sticker is not reached by it, so it neither
    // toggles nor hands anything on.
    app().tap(far);
    EXPECT_FALSE(node->isSelected());
    EXPECT_TRUE(events.empty());
}

TEST_F(Sticker, WithoutACircleATurnStartingAtTheCentreKeepsItsScale) {
    place(false);
    ASSERT_EQ(radius(), 0);
    // The press is at distance 0 from the centre, so there is no ratio to scale by and the scale
    // stays 1. The turn still counts, measured from the right: straight down is 90.
    app().touchBegan(kAt);
    app().touchMoved(kAt + Vec2(0, -40));
    app().touchEnded(kAt + Vec2(0, -40));
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    EXPECT_FALSE(std::isnan(node->getScale()));
}

} // namespace
