/*
 * Tests the pop-up where the player picks a garment for a customer's order: what its six slots
 * show, and what choosing, closing, going back and refusing lead to. Each test begins with open,
 * which starts the hall on a given day and takes the first customer's order, filling the pointers
 * the other helpers read. Results are read from the player's garment ID, the refusal notifications
 * and the hall's job record. Tests that loop over days rebuild the hall by calling TearDown and
 * SetUp themselves.
 */
#include "Entity/ClothClassList.h"
#include "HallFixture.h"
#include "UI/UnlockForm.h"
#include "engine/ui/ImageView.h"

namespace {

// The order pop-up of the day's first customer, asking for a garment of the
// class the test picks.
class OrderPopup : public HallTest {
protected:
    // The garment is set before the order is taken, because the pop-up shows the class the
    // customer has at that moment. A failed assertion here returns from this helper only, not from
    // the test.
    void open(int dayCounter, int askedCloth) {
        startHall(dayCounter);
        openShop();
        customer = waitForCustomer(1);
        ASSERT_NE(customer, nullptr);
        customer->setCloth(askedCloth);
        popup = takeOrder(customer);
        ASSERT_NE(popup, nullptr);
        root = popup->getLayout();
    }
    engine::ui::Widget* slot(int k) const { return find(root, "Img_Item" + std::to_string(k)); }
    static std::string frameOf(engine::ui::Widget* widget) {
        return static_cast<engine::ui::ImageView*>(widget)->getTextureName();
    }
    // The notice counts as shown while it is a child of the pop-up, whatever its visibility flag
    // says.
    bool notOpenShown() const { return popup->getNotOpenPanel()->getParent() == popup; }
    int denials() const { return denyPosts.count; }

    RoleArmature* customer = nullptr;
    SelectClothForm* popup = nullptr;
    engine::ui::Widget* root = nullptr;
    // Calling TearDown and SetUp by hand does not rebuild this member, so its count would run on
    // from case to case.
    PostCounter denyPosts{ENotify_DenyJob};
};

TEST_F(OrderPopup, ShowsTheClassOfTheGarmentAskedForWithItsLocksAndPrices) {
    open(2, 8); // a dress
    const std::vector<const Cloth*> dresses = ClothClassList::getInstance()->getClothItemsByClass(2);
    ASSERT_EQ(dresses.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Slots are numbered from 1, the list from 0.
        const Cloth& cloth = *dresses[k - 1];
        EXPECT_EQ(slot(k)->getTag(), cloth.ID);
        EXPECT_EQ(frameOf(find(slot(k), "Img_Thumb")), cloth.Icon);
        const bool locked = cloth.IsDefaultLock != 0;
        EXPECT_EQ(find(slot(k), "Img_Lock")->isVisible(), locked);
        // Lock type 1 is opened by a video and so has no price; other locked garments show one.
        EXPECT_EQ(find(slot(k), "Image_PriceBg")->isVisible(), locked && cloth.LockType != 1);
        if (locked) {
            EXPECT_EQ(frameOf(find(slot(k), "Img_Lock")),
                      cloth.LockType == 1 ? "ui_videoIcon.png" : "ui_lockIcon.png");
        }
        // Not every slot has a day badge, so a missing one is passed over.
        if (engine::ui::Widget* badge = find(slot(k), "Img_Day_Bg")) {
            EXPECT_FALSE(badge->isVisible()) << "day 2: every garment is open";
        }
    }
    EXPECT_EQ(frameOf(find(root, "Img_CLothIcon")), ClothClassList::getInstance()->getClothByID(8)->Icon);
    EXPECT_EQ(find(root, "Img_Hero")->getChildrenCount(), 1u);
    EXPECT_TRUE(played(customer->_role->HelpSoundID));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(OrderPopup, GarmentsOfLaterDaysShowWhenTheyOpen) {
    // The day counter starts at 0 while the pictures count from 1: slot 3 shows the day 2 picture
    // at counter 0 and is open at counter 1.
    const struct {
        int day;
        int slot;
        const char* notice; // null: the garment is open on that day
    } cases[] = {
        {0, 3, "ui_select_icon_day2.png"},
        {0, 4, "ui_select_icon_day2.png"},
        {0, 5, "ui_select_icon_day3.png"},
        {1, 3, nullptr},
        {1, 5, "ui_select_icon_day3.png"},
        {1, 6, "ui_select_icon_day3.png"},
        {2, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " slot " << c.slot);
        open(c.day, 1);
        setCoins(0);
        app().tapNode(slot(c.slot));
        app().advance(0.3f);
        EXPECT_EQ(notOpenShown(), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(frameOf(find(popup->getNotOpenPanel(), "Img_Day")), c.notice);
            app().tapNode(slot(1)); // the notice covers the board
            EXPECT_FALSE(popup->isClosing());
            app().tapNode(find(popup->getNotOpenPanel(), "Btn_Ok"));
            app().advance(0.5f);
            EXPECT_FALSE(notOpenShown());
        } else {
            // The garment's lock decides whether an unlock form opens or the host gets a request,
            // so the two counts are added and exactly one is expected.
            EXPECT_EQ(onScene<UnlockForm>().size() + host->requests.size(), 1u) << "its lock instead";
        }
        EXPECT_EQ(Player::getInstance()->getClothID(), -1) << "never chosen";
        // The next case needs a new hall. SetUp also runs after the last case, because the
        // framework calls TearDown once more at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(OrderPopup, TheDayBadgesFollowTheSlots) {
    const struct {
        int day;
        bool early;
        bool late;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        open(c.day, 1);
        for (int k = 3; k <= 6; ++k) {
            // Slots 3 and 4 open together, and 5 and 6 a day later; at counter 1 only the second
            // pair still has its badge.
            EXPECT_EQ(find(slot(k), "Img_Day_Bg")->isVisible(), k <= 4 ? c.early : c.late) << k;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(OrderPopup, ALockedGarmentOffersItsCoinUnlockOrItsVideo) {
    open(2, 1);
    app().tapNode(slot(3)); // coins
    app().advance(0.6f);
    ASSERT_EQ(onScene<UnlockForm>().size(), 1u);
    // Taken away by hand so that it does not cover the next slot to be tapped.
    onScene<UnlockForm>()[0]->removeFromParent();
    app().tapNode(slot(4)); // video
    app().advance(0.6f);
    EXPECT_TRUE(onScene<SelectClothForm>().size() == 1u);
    EXPECT_EQ(Player::getInstance()->getClothID(), -1);
}

TEST_F(OrderPopup, ChoosingAGarmentOpensTheMeasuringStep) {
    open(0, 1);
    app().tapNode(slot(2)); // another garment than the one asked for
    EXPECT_EQ(Player::getInstance()->getClothID(), 2);
    app().advance(0.2f);
    // The choice is already made, so neither the back key nor the close button may cancel the
    // measuring step.
    app().pressBack();
    app().tapNode(find(root, "Btn_Close"));
    app().advance(0.2f);
    EXPECT_EQ(GameScene::running()->getCurrentWindowID(), WINDOW_MEASUREMENT);
    EXPECT_TRUE(onScene<SelectClothForm>().empty());
    EXPECT_EQ(current(), customer) << "the order goes on";
}

TEST_F(OrderPopup, CloseDropsTheOrderAndLaterInputIsIgnored) {
    open(2, 1);
    // Keeps the pop-up alive after it leaves the scene, so that its parent can still be read.
    engine::RefPtr<SelectClothForm> keep(popup);
    app().tapNode(find(root, "Btn_Close"));
    app().advance(0.1f);
    // These inputs arrive while the board is closing; a refusal or a chosen garment below would
    // mean that one got through.
    app().tapNode(find(root, "Btn_Exit"));
    app().tapNode(slot(1));
    app().pressBack();
    app().advance(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(denials(), 0);
    EXPECT_EQ(hall->getJobsToday(), 0);
    EXPECT_EQ(Player::getInstance()->getClothID(), -1);
    EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_IDLE) << "waits to be tapped again";
    EXPECT_NE(takeOrder(customer), nullptr);
}

TEST_F(OrderPopup, TheBackKeyClosesItAndExitAfterwardsRefusesNothing) {
    open(2, 1);
    app().pressBack();
    app().tapNode(find(root, "Btn_Exit"));
    app().advance(0.5f);
    EXPECT_EQ(denials(), 0);
    EXPECT_TRUE(onScene<SelectClothForm>().empty());
    EXPECT_TRUE(record(1).empty());
}

TEST_F(OrderPopup, ExitRefusesAtOnceWhileTheBoardCloses) {
    open(2, 1);
    app().tapNode(find(root, "Btn_Exit"));
    app().advance(0.12f);
    // The refusal is sent before the board has gone, so the hall handles it with the pop-up still
    // on the scene.
    EXPECT_EQ(denials(), 1);
    EXPECT_EQ(onScene<SelectClothForm>().size(), 1u) << "still closing";
    app().advance(0.4f);
    EXPECT_TRUE(onScene<SelectClothForm>().empty());
    // A refused order leaves a job record, whereas closing with the back key leaves none.
    EXPECT_EQ(record(1), HallForm::jobRecordText(1, 0, 0));
}

TEST_F(OrderPopup, AGarmentAskedForWithoutARecordLeavesTheBubbleEmpty) {
    open(2, 999);
    EXPECT_FALSE(find(root, "Img_CLothIcon")->isVisible());
    EXPECT_TRUE(slot(1)->isVisible()) << "the class the customer had stays on offer";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
