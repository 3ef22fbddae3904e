/*
 * Takes one customer figure through its visit to the shop on a headless app: in through the door,
 * waiting, tapped, refused or paid, and out again. The fixture builds the figure and logs its door
 * notifications and taps in vectors that grow over the whole test, so their counts are cumulative.
 * Commands such as startGo change the status, but the movement itself needs frames from step,
 * advance or stepUntil. Tests that need a waiting customer call walkIn first, then compare status,
 * position, animation and bubble with the role, path and garment data.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "Entity/PathList.h"
#include "Entity/Player.h"
#include "Entity/RoleList.h"
#include "Framework/GameDefines.h"
#include "Hall/RoleArmature.h"
#include "engine/anim/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WidgetSearch.h"
#include "support/PackSceneTest.h"

namespace {

// The four waiting places' entry paths and the way out of the shop.
constexpr int kEntryPathToD = 7;
constexpr int kBackPathFromD = 8;

// Dot 7 is looked up as Img_Path_Dot7, so the expected positions follow the path data.
engine::Vec2 dot(int number) {
    return PathList::getInstance()->getDots().at("Img_Path_Dot" + std::to_string(number));
}

// A door notification and where the customer stood when it came.
struct DoorEvent {
    std::string name;
    engine::Vec2 position;
};

// Each test gets a fresh customer of role 0 with garment 8, on the scene but not walking yet.
class Customers : public testsupport::PackSceneTest {
protected:
    void SetUp() override {
        PackSceneTest::SetUp();
        ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_HALL);
        // This node only identifies the two registrations, so that TearDown can remove them by the
        // same pointer.
        observer = engine::Node::create();
        for (const char* name : {ENotify_OpenDoor, ENotify_CloseDoor}) {
            // The name is captured by value, so each registration keeps its own. The customer is
            // read through the fixture when the notification arrives, which is why it can be
            // created after this loop.
            engine::NotificationCenter::getInstance()->addObserver(
                observer.get(),
                [this, name](engine::Ref*) {
                    doors.push_back({name, customer->getPosition()});
                },
                name);
        }
        customer = RoleArmature::create(RoleList::getInstance()->getRoleByID(0));
        // A fatal failure in SetUp also keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(customer, nullptr);
        customer->_goPathID = kEntryPathToD;
        customer->_backPathID = kBackPathFromD;
        customer->setCloth(8);
        // The figure should report the end of a touch only; a call for another phase fails the
        // running test.
        customer->setTouchCallback([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            taps.push_back(sender);
            EXPECT_EQ(type, engine::ui::TouchEventType::Ended);
        });
        // The scene holds the figure from here on, and the fixture's plain pointer is good only
        // while it does. Layer -2 leaves room for a widget underneath at -3.
        scene->addChild(customer, -2);
    }
    // The handlers capture the fixture, so they have to be gone before it is destroyed.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(observer.get(), ENotify_OpenDoor);
        engine::NotificationCenter::getInstance()->removeObserver(observer.get(), ENotify_CloseDoor);
        PackSceneTest::TearDown();
    }

    // A failed wait ends only this helper, not the calling test. The limit of 30 is far above the
    // eight seconds or so that the walk takes.
    void walkIn() {
        customer->startGo();
        ASSERT_TRUE(app().stepUntil([this] { return customer->getRoleStatus() == ROLE_STATUS_IDLE; }, 30));
    }
    void tapCustomer() { app().tapNode(customer->getBody()); }
    engine::ui::Widget* bubble() const { return engine::ui::findWidgetByName(customer, "Image_Dialog"); }
    // The cast is unchecked, so Image_Cloth has to stay an image view in the layout.
    engine::ui::ImageView* bubblePicture() const {
        return static_cast<engine::ui::ImageView*>(engine::ui::findWidgetByName(customer, "Image_Cloth"));
    }
    std::string animation() const { return customer->getCurrentAnimationName(0); }

    // Held by a counted reference because no scene owns the node.
    engine::RefPtr<engine::Node> observer;
    RoleArmature* customer = nullptr;
    std::vector<DoorEvent> doors;
    std::vector<engine::Ref*> taps;
};

} // namespace

TEST_F(Customers, WalkingInOpensAndClosesTheDoorAtTheDoorStepsAndEndsIdleWithTheOrder) {
    customer->startGo();
    customer->startGo(); // already walking: ignored
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_WALKING);
    EXPECT_FALSE(bubble()->isVisible());
    app().step();
    EXPECT_EQ(animation(), "walk");
    // The figure is mirrored while it walks in and turned back on arrival.
    EXPECT_EQ(customer->getScaleX(), -1);

    // The three legs add up to 737 points, or 7.37 s, and the pause at the door makes 7.87 s. The
    // 7.98 s expected below leaves about 0.11 s for the frames lost between steps.
    ASSERT_TRUE(app().stepUntil([this] { return customer->getRoleStatus() == ROLE_STATUS_IDLE; }, 30));
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0].name, ENotify_OpenDoor);
    EXPECT_EQ(doors[0].position, dot(2));
    EXPECT_EQ(doors[1].name, ENotify_CloseDoor);
    EXPECT_EQ(doors[1].position, dot(3));
    // 230 + 22 + 485 points at 100 per second, half a second at the door and
    // a frame per step.
    EXPECT_NEAR(app().elapsed(), 7.98, 0.1);

    // Arrival also changes the layer: the figure was added at -2 and waits at 3.
    EXPECT_EQ(customer->getPosition(), dot(7));
    EXPECT_EQ(customer->getLocalZOrder(), 3);
    EXPECT_EQ(customer->getScaleX(), 1);
    EXPECT_TRUE(bubble()->isVisible());
    EXPECT_TRUE(bubble()->isTouchEnabled());
    EXPECT_EQ(bubblePicture()->getTextureName(), ClothClassList::getInstance()->getClothByID(8)->Icon);
    EXPECT_FLOAT_EQ(bubblePicture()->getScale(), 0.35f);
    // The bubble grows in 0.8 s while the customer fidgets once.
    app().step();
    EXPECT_EQ(animation(), "fidget");
    app().advance(0.8f);
    // Growing takes the bubble to about 1.05, whereas finishWalkInstance shows it at exactly 1.
    EXPECT_NEAR(bubble()->getScale(), 1.05f, 0.01f);
    EXPECT_EQ(doors.size(), 2u);
}

TEST_F(Customers, OnlyAnIdleUnlockedCustomerAnswersATap) {
    customer->startGo();
    // The walk takes nearly 8 s, so after 4 the customer is still on its way.
    app().advance(4);
    tapCustomer();
    EXPECT_TRUE(taps.empty()) << "walking";

    ASSERT_TRUE(app().stepUntil([this] { return customer->getRoleStatus() == ROLE_STATUS_IDLE; }, 30));
    tapCustomer();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], customer);
    app().advance(1); // the bubble has grown
    app().tapNode(bubble());
    EXPECT_EQ(taps.size(), 2u) << "the bubble is tappable too";
    customer->acceptOrder();
    EXPECT_EQ(animation(), "happy");

    // The taps are not cleared, so a count that stays at 2 from here on means the later ones were
    // ignored.
    customer->finishJobAndGotoBar();
    tapCustomer();
    EXPECT_EQ(taps.size(), 2u) << "at the bar";

    customer->happyAndGoOutDoor();
    app().advance(0.5f);
    tapCustomer();
    EXPECT_EQ(taps.size(), 2u) << "leaving";
}

TEST_F(Customers, RefusedCustomerDespairsAndWalksBackSadlyAndStaysLocked) {
    walkIn();
    customer->denyAndGoBack();
    // The status stays idle during the refusal, so it is the lock and not the status that stops
    // this tap.
    tapCustomer();
    EXPECT_TRUE(taps.empty()) << "locked";
    EXPECT_TRUE(played(RoleList::getInstance()->getRoleByID(0)->DespairSoundID));
    app().step();
    EXPECT_EQ(animation(), "refuse");
    // The gesture lasts about a second: the status is still idle after 0.9 s, and 0.2 s later the
    // walk has begun.
    app().advance(0.9f);
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_IDLE);
    app().advance(0.2f);
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_WALKING);
    EXPECT_EQ(animation(), "walk_sad");
    // The step through the doorway is a back step.
    ASSERT_TRUE(app().stepUntil([this] { return animation() == "walk_back"; }, 10));

    ASSERT_TRUE(app().stepUntil([this] { return customer->getRoleStatus() == ROLE_STATUS_IDLE; }, 30));
    // The way out ends at dot 9 with the status idle again, so the tap below shows that the lock
    // outlasts the walk.
    EXPECT_EQ(customer->getPosition(), dot(9));
    EXPECT_TRUE(bubble()->isVisible());
    tapCustomer();
    EXPECT_TRUE(taps.empty());
}

TEST_F(Customers, PaidCustomerWaitsAtTheBarWithTheBagAndLeavesHappily) {
    walkIn();
    // The figure already faces this way after walking in. Flipping it first proves that going to
    // the bar sets the direction itself.
    customer->setScaleX(-1);
    customer->finishJobAndGotoBar();
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_AT_BAR);
    // No frame has run since the call, so the move to the bar is a jump and not a walk.
    EXPECT_EQ(customer->getPosition(), dot(8));
    EXPECT_EQ(customer->getScaleX(), 1);
    EXPECT_TRUE(bubble()->isVisible());
    EXPECT_EQ(bubblePicture()->getTextureName(), "ui_lianxiangkuang_bag.png");
    EXPECT_EQ(bubblePicture()->getTextureType(), engine::ui::TextureResType::Plist);
    // Garment icons are shown at 0.35, so the scale has to be reset for the bag.
    EXPECT_FLOAT_EQ(bubblePicture()->getScale(), 1.0f);

    customer->happyAndGoOutDoor();
    EXPECT_TRUE(played(RoleList::getInstance()->getRoleByID(0)->LeaveSoundID));
    app().step();
    EXPECT_EQ(animation(), "happy");
    app().advance(1.1f);
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_WALKING);
    EXPECT_EQ(animation(), "walk_happy");
    ASSERT_TRUE(app().stepUntil([this] { return customer->getRoleStatus() == ROLE_STATUS_IDLE; }, 30));
    EXPECT_EQ(customer->getPosition(), dot(9));
    // Two notifications come from walkIn and two from the way out.
    EXPECT_EQ(doors.size(), 4u) << "in and out";
}

TEST_F(Customers, FinishingAWalkAtOncePutsTheCustomerAtTheEndWithItsBubbleShown) {
    customer->startGo();
    // One second in, the customer has not reached the door, so neither notification has been sent.
    app().advance(1);
    customer->finishWalkInstance();
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_IDLE);
    EXPECT_EQ(customer->getPosition(), dot(7));
    EXPECT_EQ(customer->getLocalZOrder(), 3);
    EXPECT_EQ(customer->getScaleX(), 1);
    EXPECT_TRUE(bubble()->isVisible());
    EXPECT_FLOAT_EQ(bubble()->getScale(), 1.0f);
    // This is longer than the whole walk, so a step left in the queue would open the door or move
    // the figure.
    app().advance(20);
    EXPECT_TRUE(doors.empty()) << "the rest of the walk never runs";
    EXPECT_EQ(customer->getPosition(), dot(7));

    customer->finishWalkInstance(); // not walking: nothing
    customer->doAction();           // no step left: nothing
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_IDLE);
    EXPECT_EQ(customer->getPosition(), dot(7));
}

TEST_F(Customers, APathWithoutStepsLeavesTheCustomerWalkingUntilFinished) {
    // With no steps there is nothing to end the walk and no last dot to jump to, so the position
    // set below must survive.
    customer->_goPathID = 99;
    customer->setPosition(400, 100);
    customer->startGo();
    app().advance(5);
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_WALKING);
    customer->finishWalkInstance();
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_IDLE);
    EXPECT_EQ(customer->getPosition(), engine::Vec2(400, 100));
}

TEST_F(Customers, AnIdleCustomerFidgetsEveryTenSeconds) {
    walkIn();
    // The two advances, 9.9 s and 0.2 s, lie on either side of the ten-second mark.
    app().advance(9.9f);
    EXPECT_EQ(animation(), "idle");
    // The same seed is set twice: once to learn the draw and once so that the figure makes it
    // again. A draw of 0 means fidget2, 1 means fidget3 and 2 means fidget. Another use of rand in
    // between would break the match.
    std::srand(5);
    const int draw = std::rand() % 3;
    std::srand(5);
    app().advance(0.2f);
    EXPECT_EQ(animation(), (std::vector<std::string>{"fidget2", "fidget3", "fidget"}[draw]));
}

TEST_F(Customers, TheStarRatingShowsTheArmatureOfItsStarsThenASparkle) {
    struct Case {
        int stars;
        const char* armature;
    };
    // A rating of 0 shares the armature of one star.
    for (const Case& c :
         {Case{0, "rate_star_1"}, Case{1, "rate_star_1"}, Case{2, "rate_star_2"}, Case{3, "rate_star_3"}}) {
        SCOPED_TRACE(c.stars);
        // The counted reference keeps the figure readable until the end of the case, even after it
        // leaves the scene.
        engine::RefPtr<RoleArmature> rated = RoleArmature::create(RoleList::getInstance()->getRoleByID(1));
        scene->addChild(rated.get());
        // The log is emptied so that sound 44 has to come from this case and not from the one
        // before.
        sounds.clear();
        rated->_rateStar = c.stars;
        rated->playRateStarAnimation();
        EXPECT_TRUE(played(44));
        engine::Armature* stars = nullptr;
        for (engine::Node* child : rated->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                stars = armature;
            }
        }
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->getArmatureName(), c.armature);
        EXPECT_EQ(stars->getPosition(), rated->_role->RateStarPos);

        // Just over a second later the armature must have removed itself and left a particle
        // system at the same place.
        app().advance(1.05f);
        bool armatureLeft = false;
        engine::ParticleSystem* sparkle = nullptr;
        for (engine::Node* child : rated->getChildren()) {
            armatureLeft = armatureLeft || dynamic_cast<engine::Armature*>(child) != nullptr;
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child)) {
                sparkle = particles;
            }
        }
        EXPECT_FALSE(armatureLeft);
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getLocalZOrder(), 10);
        EXPECT_EQ(sparkle->getPosition(), rated->_role->RateStarPos);
        rated->removeFromParent();
    }
}

TEST_F(Customers, AnUnknownGarmentIsRecordedButChangesNothingElse) {
    const std::string picture = bubblePicture()->getTextureName();
    EXPECT_EQ(customer->getClothClass(), 2);
    // Only the ID is stored; the class and the picture stay those of garment 8.
    customer->setCloth(999);
    EXPECT_EQ(customer->getClothID(), 999);
    EXPECT_EQ(customer->getClothClass(), 2);
    EXPECT_EQ(bubblePicture()->getTextureName(), picture);
}

TEST_F(Customers, NoRoleMakesNoCustomer) {
    EXPECT_EQ(RoleArmature::create(nullptr), nullptr);
}

TEST_F(Customers, TheFinishCheerNeedsNoCustomer) {
    Player::getInstance()->reset();
    std::srand(11);
    // The cheer is one of the eight sounds 97 to 104; a draw of 10, for instance, gives 97 + 2 =
    // 99. Comparing the whole log also proves that just one sound was asked for.
    const int expected = 97 + std::rand() % 8;
    std::srand(11);
    RoleArmature::playRandomFinishEffect();
    EXPECT_EQ(sounds, std::vector<RES_SOUND_ID>{expected});
}

TEST_F(Customers, ARemovedCustomerIsNoLongerTheCurrentOne) {
    Player::getInstance()->setCustomer(customer);
    // The fixture's own pointer dangles once the figure is destroyed, so nothing below may use it.
    customer->removeFromParent();
    app().step(); // the last reference goes with the frame's pool
    EXPECT_EQ(Player::getInstance()->getCustomer(), nullptr);
}

TEST_F(Customers, AFigureThatNeverWalksLeavesTouchesToItsScreen) {
    customer->setPosition(480, 100);
    auto* below = engine::ui::Button::create("imgs/ui/button/btn_ok.png");
    below->setPosition(engine::Vec2(480, 200));
    int pressed = 0;
    below->addTouchEventListener([&pressed](engine::Ref*, engine::ui::TouchEventType type) {
        pressed += type == engine::ui::TouchEventType::Ended ? 1 : 0;
    });
    // The button lies one layer under the customer, so it gets a touch only if the figure lets it
    // through.
    scene->addChild(below, -3);
    app().tap({480, 200});
    EXPECT_EQ(pressed, 1);
    customer->startGo();
    const engine::Vec2 body = testsupport::HeadlessApp::worldCentre(customer->getBody());
    below->setPosition(body);
    app().tap(body);
    EXPECT_EQ(pressed, 1) << "a walking customer takes the touch";
}
