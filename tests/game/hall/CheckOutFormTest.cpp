/*
 * Plays the payment screen from its build to the job's record in the hall. The fixture takes a
 * customer's order on day 2, finishes the job with the garment asked for and opens the payment, so
 * the tests start with a bonus still to be paid. From there they move simulated time and drag
 * widgets to lead the screen through sorting, receipt, bag and done. Most steps check both sides
 * of a delay, so a change of timing in the form shows up here as an early or late phase.
 */
#include "Hall/CheckOutForm.h"
#include "CheckOutFixture.h"
#include "Entity/Cloth.h"
#include "Entity/ClothClassList.h"
#include "UI/NavMenuForm.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

// A finished job of a waiting customer, then the payment screen opened by the scene.
class CheckOut : public PaymentTest {
protected:
    // The order of steps matters: the tap makes the customer the current one, finishJob needs the
    // garment and both lengths, and the payment shows the bonus that finishJob left in Player. The
    // two lengths are equal, so the job is measured without error. The check for a bonus above
    // zero keeps the coin tests from passing on a payment of nothing.
    void SetUp() override {
        PaymentTest::SetUp();
        startHall(2);
        openShop();
        customer = waitForCustomer(1);
        ASSERT_NE(customer, nullptr);
        app().tapNode(customer->getBody());
        ASSERT_EQ(current(), customer);
        Player* player = Player::getInstance();
        player->setClothID(customer->getClothID());
        player->setRequiredLength(4);
        player->setMeasuredLength(4);
        player->finishJob();
        ASSERT_GT(player->getBonus(), 0);
        openPayment();
    }

    // A plain pointer that holds no reference; each SetUp fetches it again from the hall.
    RoleArmature* customer = nullptr;
};

// Looks at the screen twice: before time moves, when the customer stands at the first position and
// there is no money, and after the drawer has opened.
TEST_F(CheckOut, TheBuildShowsTheCustomerTheCashierCarryingTheGarmentAndTheJobsCoins) {
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_NONE);
    ASSERT_NE(payment->getCustomerFigure(), nullptr);
    EXPECT_EQ(payment->getCustomerFigure()->getPosition(), customer->_role->CheckOutPos1);
    ASSERT_NE(payment->getCashier(), nullptr);
    EXPECT_EQ(payment->getCashier()->getCurrentAnimationName(), "close_stand01");
    Widget* cloth = find(payment->getCashier(), "Img_Cloth");
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(cloth)->getTextureName(),
              ClothClassList::getInstance()->getClothByID(customer->getClothID())->Icon);
    // The parent is checked as well because the garment has to move along with the cashier.
    EXPECT_EQ(cloth->getParent(), payment->getCashier());
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(node("Label_Dollor"))->getString(),
              std::to_string(Player::getInstance()->getBonus()));
    EXPECT_FALSE(node("Img_Ticker")->isVisible());
    EXPECT_FALSE(node("Img_Ticker")->isTouchEnabled());
    EXPECT_TRUE(node("Image_Bag")->isVisible());
    EXPECT_FALSE(node("Image_Bag")->isTouchEnabled());
    EXPECT_FALSE(node("Btn_Next")->isVisible());
    EXPECT_FALSE(node("Img_Hand")->isVisible());
    EXPECT_EQ(payment->getCompartments().size(), 4u);
    EXPECT_TRUE(payment->getMoney().empty());

    // By now the customer has reached the second position and the drawer's opening animation has
    // put the money out.
    app().advance(1.1f);
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_SORT);
    EXPECT_EQ(payment->getMoney().size(), 6u);
    EXPECT_EQ(payment->getCustomerFigure()->getPosition(), customer->_role->CheckOutPos2);
    EXPECT_EQ(payment->getCashier()->getCurrentAnimationName(), "open");
    EXPECT_TRUE(played(29));
    // Together with the 1.1 s above this makes 1.6 s, the wait the other tests use before they
    // drag a piece.
    app().advance(0.5f);
    for (Widget* piece : payment->getMoney()) {
        EXPECT_TRUE(piece->isTouchEnabled()) << "touchable once grown";
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Markers 2 and 5 may give either of two neighbouring kinds, so they are drawn 40 times and
// checked against the pair; the loop does not ask that both kinds turn up. The other markers are
// fixed: 1, 3, 4 and 6 give 0, 1, 2 and 3.
TEST_F(CheckOut, MarkersGiveTheirKindsTwoAndFiveDrawing) {
    for (int round = 0; round < 40; ++round) {
        const int two = CheckOutForm::moneyKindOfMarker(2);
        const int five = CheckOutForm::moneyKindOfMarker(5);
        EXPECT_TRUE(two == 0 || two == 1) << two;
        EXPECT_TRUE(five == 2 || five == 3) << five;
    }
    EXPECT_EQ(CheckOutForm::moneyKindOfMarker(1), 0);
    EXPECT_EQ(CheckOutForm::moneyKindOfMarker(3), 1);
    EXPECT_EQ(CheckOutForm::moneyKindOfMarker(4), 2);
    EXPECT_EQ(CheckOutForm::moneyKindOfMarker(6), 3);
}

TEST_F(CheckOut, APieceOverAWrongCompartmentStaysFreeAndSlidesHomeWhenReleased) {
    app().advance(1.6f);
    Widget* piece = payment->getMoney()[0];
    const Vec2 home = piece->getPosition();
    // Adding two modulo four picks another compartment for every tag from 0 to 3: 0 gives 2, 1
    // gives 3, 2 gives 0 and 3 gives 1.
    const int wrong = (piece->getTag() + 2) % 4;
    sortInto(piece, wrong);
    EXPECT_TRUE(piece->isTouchEnabled());
    // The slide home has to be over within a quarter of a second and end exactly where the piece
    // started.
    app().advance(0.25f);
    EXPECT_EQ(piece->getPosition(), home);

    sortInto(piece, piece->getTag());
    EXPECT_FALSE(piece->isTouchEnabled());
    EXPECT_TRUE(played(32));
    const Widget* compartment = payment->getCompartments()[piece->getTag()];
    EXPECT_TRUE(GTools::getInstance()->toWorldRect(compartment).containsPoint(piece->getPosition()));
    // Pieces for compartments 0 and 1 are turned and shrunk to fit; which branch runs depends on
    // the piece that came first.
    if (piece->getTag() <= 1) {
        EXPECT_FLOAT_EQ(piece->getRotation(), -90);
        EXPECT_FLOAT_EQ(piece->getScale(), 0.7f);
    }
    // Two seconds would be enough for the drawer to close after a last piece, but here only one of
    // six is sorted.
    app().advance(2.0f);
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_SORT) << "the drawer waits for every piece";
}

// The closing ends about 1.8 s after the last piece, a second of waiting plus 0.8 s of animation.
// The checks at 1.5 s and 2.0 s lie on either side of it.
TEST_F(CheckOut, TheCoinsArePaidOnceWhenTheDrawerHasClosed) {
    const int before = coins();
    const int bonus = Player::getInstance()->getBonus();
    app().advance(1.6f);
    sortAll();
    EXPECT_TRUE(played(19));
    app().advance(1.5f);
    EXPECT_EQ(coins(), before) << "the drawer is still closing";
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_SORT);
    app().advance(0.5f);
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_RECEIPT);
    EXPECT_EQ(coins(), before + bonus);
    EXPECT_FALSE(payment->getMoneyLayer()->isVisible());
    EXPECT_TRUE(node("Img_Ticker")->isVisible());
    EXPECT_TRUE(node("Img_Ticker")->isTouchEnabled());
    app().advance(30);
    EXPECT_EQ(coins(), before + bonus) << "the looping stand pays nothing more";
    EXPECT_EQ(payment->getCashier()->getCurrentAnimationName(), "close_stand01");
}

// Each item is first tried too early or in the wrong place, then handed over properly, to show
// that the phases cannot be skipped.
TEST_F(CheckOut, TheReceiptThenTheBagThenNextBringTheHallBackWhichRecordsTheJob) {
    sortAndCloseDrawer();
    Widget* bag = node("Image_Bag");
    Widget* ticker = node("Img_Ticker");
    // The bag is still not touchable in the receipt phase, so this drag must change nothing.
    handOver(bag);
    EXPECT_TRUE(bag->isVisible()) << "the bag waits for the receipt";
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_RECEIPT);

    const Vec2 home = ticker->getPosition();
    app().drag(testsupport::HeadlessApp::worldCentre(ticker), {300, 600});
    app().advance(0.25f);
    EXPECT_EQ(ticker->getPosition(), home) << "missed the customer: slides home";
    handOver(ticker);
    EXPECT_FALSE(ticker->isVisible());
    EXPECT_FALSE(ticker->isTouchEnabled());
    EXPECT_TRUE(bag->isTouchEnabled());
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_BAG);

    handOver(bag);
    EXPECT_FALSE(bag->isVisible());
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_DONE);
    Widget* next = node("Btn_Next");
    // Next appears a second after the bag is handed over: at 0.5 s a tap on its place does
    // nothing, at 1.1 s it is shown.
    app().advance(0.5f);
    app().tapNode(next);
    EXPECT_FALSE(next->isVisible()) << "Next waits a second";
    app().advance(0.6f);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(hall->getJobsToday(), 0) << "the job is recorded only after Next";

    app().tapNode(next);
    EXPECT_TRUE(played(6));
    // The press takes about a second to change the screen, so 0.95 s still finds the payment and
    // 1.05 s the hall. The job's record is looked for a little later still.
    app().advance(0.95f);
    EXPECT_EQ(GameScene::running()->getCurrentWindowID(), WINDOW_CHECK_OUT);
    app().advance(0.1f);
    EXPECT_EQ(GameScene::running()->getCurrentWindowID(), WINDOW_HALL);
    app().advance(0.15f);
    EXPECT_EQ(hall->getJobsToday(), 1);
    EXPECT_FALSE(record(1).empty());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CheckOut, WithoutACustomerOrAKnownGarmentThePaymentStillBuilds) {
    // SetUp has already opened a payment with a customer, so Player is emptied and the screen
    // opened again; openPayment also renews the payment pointer.
    Player::getInstance()->reset();
    Player::getInstance()->setClothID(9999);
    openPayment();
    EXPECT_EQ(payment->getCustomerFigure(), nullptr);
    auto* cloth = dynamic_cast<engine::ui::ImageView*>(find(payment->getCashier(), "Img_Cloth"));
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->getTextureName(), "imgs/ui/common/ui_blank.png") << "keeps its layout picture";
    sortAndCloseDrawer();
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_RECEIPT);
    // There is no customer figure to aim at, so handOver cannot be used and the receipt is dropped
    // at a fixed point.
    app().drag(testsupport::HeadlessApp::worldCentre(node("Img_Ticker")), {760, 220});
    EXPECT_EQ(payment->getPhase(), CHECKOUT_PHASE_RECEIPT) << "nobody to hand the receipt to";
}

} // namespace
