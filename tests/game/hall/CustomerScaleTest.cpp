// Customers, their touch boxes and the doorways they walk through are drawn at one scale: the box the
// player taps covers the person, the order bubble sits just above the head, and every customer walks
// through the hall's and the title shop's doorways with room above the head.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/PathList.h"
#include "Entity/Role.h"
#include "Entity/RoleList.h"
#include "Hall/RoleArmature.h"
#include "SkeletonSlotBox.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"
#include "support/PackSceneTest.h"

namespace {

// Pictures keep a few transparent points round their drawing.
constexpr float kPictureMargin = 4;
// The hall door's frame: its picture's margin, and that with the bar above the doorway.
constexpr float kHallFrameMargin = 6;
constexpr float kHallLintel = 26;
constexpr float kHeadroom = 8;

engine::Rect bothOf(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::min(a.minX(), b.minX());
    const float y = std::min(a.minY(), b.minY());
    return {x, y, std::max(a.maxX(), b.maxX()) - x, std::max(a.maxY(), b.maxY()) - y};
}

class CustomerScale : public testsupport::PackSceneTest {
protected:
    void SetUp() override {
        PackSceneTest::SetUp();
        ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_HALL);
        for (int id = 0; id < 4; ++id) {
            const Role* role = RoleList::getInstance()->getRoleByID(id);
            ASSERT_NE(role, nullptr);
            RoleArmature* customer = RoleArmature::create(role);
            ASSERT_NE(customer, nullptr);
            scene->addChild(customer);
            customers.push_back(customer);
        }
    }

    // The box round a customer over a loop of one of its animations.
    engine::Rect drawnDuring(RoleArmature* customer, const std::string& animation, float seconds) {
        customer->setAnimation(0, animation, true);
        engine::Rect box = customer->getSkeletonBounds();
        for (float t = 0; t < seconds; t += 0.1f) {
            app().advance(0.1f);
            box = bothOf(box, customer->getSkeletonBounds());
        }
        return box;
    }

    // The tallest a customer gets in these walks.
    float walkingHeight(RoleArmature* customer, const std::vector<std::string>& walks) {
        float top = 0;
        for (const std::string& walk : walks) {
            top = std::max(top, drawnDuring(customer, walk, 1.4f).maxY());
        }
        return top;
    }

    static float doorTop(const std::string& stem, const std::string& animation) {
        engine::RefPtr<engine::SkeletonNode> door(
            engine::SkeletonNode::create(stem + ".json", stem + ".atlas"));
        EXPECT_TRUE(door && door->isLoaded()) << stem;
        if (!door || !door->isLoaded()) {
            return 0;
        }
        door->setAnimation(0, animation, true);
        return door->getSkeletonBounds().maxY();
    }

    std::vector<RoleArmature*> customers;
};

TEST_F(CustomerScale, TheTouchBoxCoversAnIdleCustomerWithTheBubbleJustAboveTheHead) {
    for (RoleArmature* customer : customers) {
        const Role& role = *customer->_role;
        SCOPED_TRACE(role.ID);
        const engine::Rect drawn = drawnDuring(customer, "idle", 2);
        const engine::Rect body = engine::ui::findWidgetByName(customer, "Panel_Role")->getBoundingBox();
        const float left = body.minX() - 0.5f * role.Size.width; // the layout is moved left by half a box
        EXPECT_LE(left, drawn.minX() + kPictureMargin);
        EXPECT_GE(left + role.Size.width, drawn.maxX() - kPictureMargin);
        EXPECT_LE(body.minY(), drawn.minY() + kPictureMargin);
        EXPECT_GE(body.maxY(), drawn.maxY() - kPictureMargin)
            << "the head sticks out of the box: " << drawn.maxY();
        EXPECT_LE(body.maxY(), drawn.maxY() + 2 * kPictureMargin) << "the box reaches far over the head";
        EXPECT_GE(role.ClothPos.y, drawn.maxY() - kPictureMargin) << "the bubble covers the head";
        EXPECT_LE(role.ClothPos.y, drawn.maxY() + 20) << "the bubble floats off the head";
    }
}

TEST_F(CustomerScale, EveryCustomerWalksThroughTheDoorwaysWithRoomAboveTheHead) {
    // In the hall a customer waits outside on dot 2, behind the frame, and comes in to dot 3.
    const float hallDoorway =
        slotBox("imgs/skeleton/hall/diannei_008", "open_stand", "frame").maxY() - kHallLintel;
    const auto& dots = PathList::getInstance()->getDots();
    const float outside = dots.at("Img_Path_Dot2").y;
    const float inside = dots.at("Img_Path_Dot3").y;
    // On the title the dark inside fills the shop's doorway; walkers go in at "Image_Road1".
    const float shopDoorway = doorTop("imgs/skeleton/home/door", "door_open_stand");
    const engine::RefPtr<engine::ui::Widget> title(engine::ui::LayoutLoader::load("ui/UI_Home.csb"));
    ASSERT_TRUE(title);
    const engine::ui::Widget* doorPoint = engine::ui::findWidgetByName(title.get(), "Image_Road1");
    ASSERT_NE(doorPoint, nullptr);
    for (RoleArmature* customer : customers) {
        SCOPED_TRACE(customer->_role->ID);
        // Every walk passes the hall's doorway; walkers on the title go in with the back-step walk.
        const float height = walkingHeight(customer, {"walk", "walk_back", "walk_sad", "walk_happy"});
        EXPECT_LE(std::max(outside, inside) + height - kPictureMargin + kHeadroom, hallDoorway);
        EXPECT_LE(doorPoint->getPositionY() + walkingHeight(customer, {"walk_back"}) - kPictureMargin +
                      kHeadroom,
                  shopDoorway);
    }
}

TEST_F(CustomerScale, EveryCustomerWaitsClearOfTheDoorFrameWithHerBubble) {
    const float frameRight =
        slotBox("imgs/skeleton/hall/diannei_008", "close_stand", "frame").maxX() - kHallFrameMargin;
    for (RoleArmature* customer : customers) {
        SCOPED_TRACE(customer->_role->ID);
        const engine::Rect drawn = drawnDuring(customer, "idle", 2);
        const engine::ui::Widget* bubble = engine::ui::findWidgetByName(customer, "Image_Dialog");
        const float bubbleLeft = bubble->getParent()->convertToWorldSpace(bubble->getBoundingBox().origin).x -
                                 customer->convertToWorldSpace({0, 0}).x;
        for (int entry : {1, 3, 5, 7}) {
            SCOPED_TRACE("waiting at the end of path " + std::to_string(entry));
            const float spot = PathList::getInstance()->getPathListByID(entry).back()->Position.x;
            EXPECT_GE(spot + drawn.minX() + kPictureMargin, frameRight);
            EXPECT_GE(spot + bubbleLeft + kPictureMargin, frameRight);
        }
    }
}

} // namespace
