/*
 * Plays the first morning on the hall fixture: sweep, open, greet a customer and tap the garment
 * asked for. It then checks that the measuring window is up and that the player holds that
 * customer's garment.
 */
#include "game/hall/HallFixture.h"

namespace {

using FirstOrder = HallTest;

// The first morning played by touch alone: sweep, open, take the order.
TEST_F(FirstOrder, ANewDaySweptOpenedAndTheFirstOrderTakenReachesTheMeasuringStep) {
    startHall(0);
    sweepFloor();
    ASSERT_TRUE(hall->isFloorClean());
    app().tapNode(node("Panel_11"));
    RoleArmature* customer = waitForCustomer(1);
    ASSERT_NE(customer, nullptr);
    SelectClothForm* popup = takeOrder(customer);
    ASSERT_NE(popup, nullptr);
    engine::ui::Widget* asked = nullptr;
    for (int k = 1; k <= SelectClothForm::kSlotCount; ++k) {
        engine::ui::Widget* slot = find(popup->getLayout(), "Img_Item" + std::to_string(k));
        // The tag tells which garment a slot shows; its number does not.
        if (slot && slot->getTag() == customer->getClothID()) {
            asked = slot;
        }
    }
    ASSERT_NE(asked, nullptr);
    app().tapNode(asked);
    app().advance(0.5f);
    EXPECT_EQ(GameScene::running()->getCurrentWindowID(), WINDOW_MEASUREMENT);
    EXPECT_EQ(Player::getInstance()->getClothID(), customer->getClothID());
    EXPECT_EQ(current(), customer);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
