/*
 * Plays one customer's visit from the loading screen to the payment, once for each frame size.
 * GameRoad runs the game, and the hands for hall, workshop and counter do the touching on that
 * same road. The steps build on each other, so a failed ASSERT ends the run, while EXPECT checks
 * the values carried between screens. The garment, the pay and the stars are remembered on the way
 * and compared with the player's data and the saved record.
 */
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Entity/Player.h"
#include "Framework/SaveManage.h"
#include "GameRoad.h"
#include "Hall/HallForm.h"
#include "Hall/HomeForm.h"
#include "Hall/LoadingFrom.h"
#include "Hall/RoleArmature.h"
#include "Hall/SelectClothForm.h"
#include "HallHands.h"
#include "PaymentHands.h"
#include "UI/GameScene.h"
#include "WorkshopHands.h"
#include "engine/io/UserDefault.h"

namespace {

struct FrameSize {
    int width, height;
};

// Gives "1280x720", which serves as screenshot folder, test name and failure text. GoogleTest
// allows only letters, digits and underscores in test names, so the separator is a letter.
std::string sizeName(const FrameSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}
// GoogleTest finds this by its name and argument type and prints the size with it instead of raw
// bytes.
void PrintTo(const FrameSize& size, std::ostream* out) {
    *out << sizeName(size);
}

// The first working day as a new player meets it, at one frame size, from
// the loading screen through the first order as far as the workshop goes.
class DayZero : public testing::TestWithParam<FrameSize> {
protected:
    void SetUp() override {
        const FrameSize size = GetParam();
        // Each size gets its own screenshot folder, because GameRoad empties the folder it is
        // given and a shared one would lose the earlier pictures.
        _road = std::make_unique<GameRoad>(
            GameRoad::Options{{static_cast<float>(size.width), static_cast<float>(size.height)},
                              1,
                              std::string(QM_BINARY_DIR) + "/e2e-shots/day0-" + sizeName(size)});
    }
    // A road cut short says what the game logged on the way.
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so the log lines are reported for a road cut
        // short. They must be read before the road is destroyed.
        for (const std::string& line : _road->problems()) {
            ADD_FAILURE() << "logged: " << line;
        }
        _road.reset();
    }
    GameRoad& road() { return *_road; }

private:
    std::unique_ptr<GameRoad> _road;
};

TEST_P(DayZero, FromTheLoadingScreenThroughTheFirstOrderByTouchAlone) {
    GameRoad& road = this->road();
    HallHands hall(road);
    WorkshopHands workshop(road);

    ASSERT_NE(road.screen<LoadingFrom>(), nullptr);
    road.app().step(10);
    road.shoot("loading");
    // Both conditions count: the screen has to be there and the transition over before the road
    // goes on.
    ASSERT_TRUE(road.waitFor([&] { return road.screen<HomeForm>() && !road.fading(); }, 5));
    road.wait(1.2f); // the logo has landed
    road.shoot("title");

    road.tap(GameRoad::widget(road.screen<HomeForm>(), "Panel_StartGame"));
    ASSERT_TRUE(road.waitFor([&] { return hall.hall() && !road.fading(); }, 3));
    road.wait(0.6f);
    road.shoot("hall-morning");
    ASSERT_TRUE(hall.sweepFloor());
    road.shoot("hall-swept");
    ASSERT_TRUE(hall.openGate());

    RoleArmature* customer = hall.waitForCustomer(1);
    ASSERT_NE(customer, nullptr);
    road.shoot("hall-first-customer");
    SelectClothForm* popup = hall.takeOrder(customer);
    ASSERT_NE(popup, nullptr);
    road.shoot("order");
    // Kept here as the yardstick for the player's garment in the workshop and for the record saved
    // at the end.
    const int asked = customer->getClothID();
    ASSERT_TRUE(hall.chooseGarment(popup, asked));
    road.wait(0.5f);
    road.shoot("workshop-loading");
    ASSERT_TRUE(workshop.waitForStep(WINDOW_MEASUREMENT));
    EXPECT_EQ(Player::getInstance()->getClothID(), asked);
    road.shoot("measuring");

    const int fabric = workshop.openFabric(2);
    // The id doubles as the success sign, so zero or less stops the test before anything is
    // measured with it.
    ASSERT_GT(fabric, 0);
    ASSERT_TRUE(workshop.measure(fabric));
    road.shoot("measured");
    ASSERT_TRUE(workshop.acceptMeasure());
    // The material is compared only after acceptMeasure, the step that should have settled the
    // choice.
    EXPECT_EQ(Player::getInstance()->getMaterialID(), fabric);
    road.shoot("marking");
    ASSERT_TRUE(workshop.markAndCut());
    road.shoot("cut");
    ASSERT_TRUE(workshop.pressMarkingNext());
    road.shoot("sewing");
    ASSERT_TRUE(workshop.sewSeam());
    road.shoot("seam-sewn");
    ASSERT_TRUE(workshop.attachFasteners());
    road.shoot("fasteners-on");
    // The window id names the step that has to follow, so landing on another one fails here.
    ASSERT_TRUE(workshop.pressNext(WINDOW_IRONING));
    road.shoot("ironing");
    ASSERT_TRUE(workshop.ironOut());
    road.shoot("ironed");
    ASSERT_TRUE(workshop.pressNext(WINDOW_DECORATION));
    road.shoot("decorating");
    ASSERT_TRUE(workshop.decorate());
    road.shoot("decorated");
    ASSERT_TRUE(workshop.finishDecorating());
    road.shoot("job-summary");
    ASSERT_TRUE(workshop.acceptSummary());
    road.wait(0.5f);
    road.shoot("hall-bag");

    PaymentHands counter(road);
    // Coins, pay and stars are read before the bag changes hands, so the later checks have values
    // that the payment cannot have touched.
    const int coinsBefore = SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0);
    const int pay = Player::getInstance()->getBonus();
    const int stars = Player::getInstance()->getStars();
    ASSERT_TRUE(counter.handOverBag(customer));
    road.wait(0.5f);
    road.shoot("payment");
    ASSERT_TRUE(counter.sortMoney());
    road.shoot("payment-sorted");
    // The money has to be booked once it is sorted, before the customer leaves: 100 coins and a
    // pay of 30 must give 130.
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0), coinsBefore + pay);
    ASSERT_TRUE(counter.handOverAndLeave());
    road.wait(0.3f);
    road.shoot("hall-after-payment");
    // The record is text in the order garment, stars, pay: garment 3 with 5 stars and a pay of 40
    // reads "{3,5,40}".
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Role_Bonus1"),
              "{" + std::to_string(asked) + "," + std::to_string(stars) + "," + std::to_string(pay) + "}");
}

// Two of the sizes are 16:9 and one is 4:3, so the touches have to land under both shapes.
INSTANTIATE_TEST_SUITE_P(FrameSizes, DayZero,
                         testing::Values(FrameSize{1280, 720}, FrameSize{1024, 768}, FrameSize{1920, 1080}),
                         [](const testing::TestParamInfo<FrameSize>& info) { return sizeName(info.param); });

} // namespace
