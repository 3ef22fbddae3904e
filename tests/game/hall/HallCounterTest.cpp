/*
 * Tests what the player can touch round the hall's counter: the finished bag, the decorations and
 * the assistant. The bag tests start from a finished order of the current customer and follow the
 * bag from the counter to the payment screen or back. The others tap panels by name and check
 * coins, sounds and whether a tap is taken in the hall's present state.
 */
#include "Hall/AvatarRender.h"
#include "HallFixture.h"
#include "UI/UIGuideForm.h"
#include "engine/anim/Armature.h"
#include "engine/ui/ImageView.h"

namespace {

using HallCounter = HallTest;

// A day-2 hall with one customer's order finished and the bag waiting on the counter.
class BagHandOver : public HallTest {
protected:
    // The customer has to be tapped before the checkout is posted, because without a current
    // customer the hall shows no bag. The step lets the hall act on the post before the bag is
    // fetched.
    void SetUp() override {
        HallTest::SetUp();
        startHall(2);
        openShop();
        customer = waitForCustomer(1);
        ASSERT_NE(customer, nullptr);
        app().tapNode(customer->getBody());
        post(ENotify_GotoCheckOut);
        app().step();
        bag = hall->getBag();
    }
    UIGuideForm* guide() { return GameScene::running()->getGuideForm(); }

    RoleArmature* customer = nullptr;
    engine::ui::ImageView* bag = nullptr;
};

// The hand-over happens as soon as the drag reaches the customer: the bag is hidden and the stars
// are given before the finger is lifted.
TEST_F(BagHandOver, TheBagDroppedOnTheCustomerShowsTheStarsAndOpensThePaymentTwoSecondsLater) {
    EXPECT_TRUE(bag->isVisible());
    EXPECT_TRUE(bag->isTouchEnabled());
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_AT_BAR);
    EXPECT_TRUE(guide()->getCircle()->isVisible());
    const engine::Vec2 target = testsupport::HeadlessApp::worldCentre(customer->getBody());
    app().touchBegan(testsupport::HeadlessApp::worldCentre(bag));
    // Raised from 5 to 7 while it is dragged; the release puts it back.
    EXPECT_EQ(bag->getLocalZOrder(), 7);
    app().touchMoved(target);
    EXPECT_FALSE(bag->isVisible());
    EXPECT_FALSE(guide()->getCircle()->isVisible());
    EXPECT_EQ(customer->_rateStar, Player::getInstance()->getStars());
    EXPECT_TRUE(played(44)) << "the customer's stars";
    app().touchEnded(target);
    // The change of screen comes about two seconds after the hand-over, so 1.9 s still shows the
    // hall and 2.1 s the payment.
    app().advance(1.9f);
    EXPECT_EQ(GameScene::running()->getCurrentWindowID(), WINDOW_HALL);
    app().advance(0.2f);
    EXPECT_EQ(GameScene::running()->getCurrentWindowID(), WINDOW_CHECK_OUT);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(BagHandOver, ABagDroppedElsewhereSlidesHomeAndTheGuideReturns) {
    const engine::Vec2 home = bag->getPosition();
    app().drag(testsupport::HeadlessApp::worldCentre(bag), {300, 500});
    EXPECT_EQ(bag->getLocalZOrder(), 5);
    // The bag cannot be caught again while it slides; touch returns once it is home.
    EXPECT_FALSE(bag->isTouchEnabled());
    app().advance(0.25f);
    EXPECT_EQ(bag->getPosition(), home);
    EXPECT_TRUE(bag->isTouchEnabled());
    EXPECT_TRUE(guide()->isGuideActive());
}

TEST_F(HallCounter, AFinishedOrderWithoutItsCustomerShowsNoBag) {
    startHall(2);
    post(ENotify_GotoCheckOut);
    EXPECT_FALSE(hall->getBag()->isVisible());
    EXPECT_FALSE(hall->getBag()->isTouchEnabled());
}

TEST_F(HallCounter, TheFirstDecorationTapPaysACoinThePanelWithoutSkeletonNeverRolls) {
    startHall(0);
    setCoins(10);
    // Panel_4 plays its sound but pays nothing, even as the very first tap, and does not use up
    // the sure coin that Panel_6 then gives.
    app().tapNode(node("Panel_4"));
    EXPECT_TRUE(played(11));
    EXPECT_EQ(coins(), 10);
    app().tapNode(node("Panel_6"));
    EXPECT_EQ(coins(), 11) << "the sure first coin";
    int paid = 0;
    // Two panels take turns for 200 taps. At two in a hundred about four coins are expected, so
    // the bounds of 1 to 14 leave wide room for chance.
    for (int tap = 0; tap < 200; ++tap) {
        const int before = coins();
        app().tapNode(node(tap % 2 ? "Panel_2" : "Panel_8"));
        paid += coins() - before;
    }
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 15) << "about two in a hundred";
}

// Goes through the conditions one by one, with the shop closed, then with an order in progress,
// and last with both out of the way.
TEST_F(HallCounter, TheAssistantTakesTheShopOpenAndNoOrderToTheDressUp) {
    startHall(2);
    engine::ui::Widget* corner = node("Panel_10");
    app().tapNode(corner);
    EXPECT_FALSE(played(49) || played(50)) << "a closed shop";
    openShop();
    RoleArmature* customer = waitForCustomer(1);
    app().tapNode(customer->getBody());
    app().tapNode(corner);
    EXPECT_FALSE(played(49) || played(50)) << "an order in progress";
    // Resetting Player ends the order, and the order's popups are removed so that the corner can
    // be tapped again.
    Player::getInstance()->reset();
    for (SelectClothForm* popup : onScene<SelectClothForm>()) {
        popup->removeFromParent();
    }
    app().tapNode(corner);
    EXPECT_TRUE(played(49) || played(50));
    EXPECT_FALSE(corner->isTouchEnabled()) << "until the screen changes a second later";
}

TEST_F(HallCounter, TheAssistantsBubbleShowsAWishEveryFewSeconds) {
    startHall(2);
    engine::ui::Widget* bubble = hall->getWaiterDialog();
    EXPECT_FALSE(bubble->isVisible()) << "hidden until the gate opens";
    openShop();
    EXPECT_TRUE(bubble->isVisible());
    // The bubble comes and goes by its horizontal scale, 1 when open and 0 when folded, so
    // visibility alone would not tell.
    EXPECT_TRUE(app().stepUntil([&] { return bubble->getScaleX() >= 1.0f; }, 9));
    EXPECT_TRUE(app().stepUntil([&] { return bubble->getScaleX() == 0.0f; }, 4));
}

} // namespace
