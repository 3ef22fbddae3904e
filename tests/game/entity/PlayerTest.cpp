/*
 * Checks how a finished order is rated and paid, and what an order forgets when it ends. A rating
 * test sets the customer, then the garment and both lengths, and then calls finishJob, because
 * stars and bonus are read as the result of that call. The fixture gives each test its own player
 * and a small price table, while the last test works on the shared Player instance and has to
 * leave it without a customer.
 */
#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "Entity/Customer.h"
#include "Entity/Player.h"
#include "TableFolder.h"

namespace {

class AskingCustomer : public Customer {
public:
    explicit AskingCustomer(int clothID) : _clothID(clothID) {}
    int getClothID() const override { return _clothID; }

private:
    int _clothID;
};

// Garment 1 and 2 cost the same, 3 is cheaper, 4 dearer; 99 has no record.
constexpr const char* kCloths = R"([
    {"ID": 1, "Price": 10, "Bonus": 12},
    {"ID": 2, "Price": 10, "Bonus": 20},
    {"ID": 3, "Price": 5, "Bonus": 8},
    {"ID": 4, "Price": 30, "Bonus": 40}
])";

class FinishJob : public testing::Test {
protected:
    // Just the garment table is given; the other tables keep their defaults, as rating and pay
    // here need no more than price and bonus.
    FinishJob() : catalogue(ClothClassList::Tables{folder.table(kCloths)}), player(&catalogue) {}

    void makeOrder(int made, int required, int measured) {
        player.setClothID(made);
        player.setRequiredLength(required);
        player.setMeasuredLength(measured);
    }

    // Declaration order matters: the catalogue is built from a table the folder writes, and the
    // player points at the catalogue, so each must exist before the next and outlive it.
    TableFolder folder;
    ClothClassList catalogue;
    Player player;
};

struct JobCase {
    const char* what;
    int wanted;
    int made;
    int required;
    int measured;
    int stars;
    int bonus;
};

} // namespace

TEST_F(FinishJob, StarsFromMatchAndFitPayFromTheWantedGarment) {
    // The garment made decides how much misfit is forgiven. The wanted one keeps 3 stars even at
    // two off, a cheaper or equally priced one must fit exactly, and a dearer one may be one off.
    // With garment 1 wanted (price 10) and garment 4 made (price 30), 6 instead of 5 still earns 3
    // stars, but 3 instead of 5 earns 2.
    const JobCase cases[] = {
        {"wanted garment, exact", 1, 1, 5, 5, 3, 12},
        {"wanted garment, one too many", 1, 1, 5, 6, 3, 12},
        {"wanted garment, one too few", 1, 1, 5, 4, 3, 12},
        {"wanted garment, two too many", 1, 1, 5, 7, 3, 12},
        {"cheaper garment, exact", 1, 3, 5, 5, 3, 12},
        {"cheaper garment, two too many", 1, 3, 5, 7, 2, 12},
        {"cheaper garment, one too few", 1, 3, 5, 4, 2, 12},
        {"same price counts as cheaper", 1, 2, 5, 7, 2, 12},
        {"dearer garment, one too many", 1, 4, 5, 6, 3, 12},
        {"dearer garment, two too few", 1, 4, 5, 3, 2, 12},
        {"pay is the wanted garment's", 4, 3, 5, 5, 3, 40},
        {"wanted garment has no record", 99, 4, 5, 9, 2, 0},
        {"made garment has no record", 1, 99, 5, 9, 2, 12},
    };
    for (const JobCase& job : cases) {
        AskingCustomer customer(job.wanted);
        player.setCustomer(&customer);
        makeOrder(job.made, job.required, job.measured);
        player.finishJob();
        EXPECT_EQ(player.getStars(), job.stars) << job.what;
        EXPECT_EQ(player.getBonus(), job.bonus) << job.what;
        // The customer dies at the end of this pass while the player lives on, so the player has
        // to let go of it first.
        player.setCustomer(nullptr);
    }
}

// After a reset there is no customer: the garment made counts as the one
// asked for, and a missing record prices and pays nothing.
TEST_F(FinishJob, WithoutACustomerTheMadeGarmentIsTheWantedOne) {
    // Garment 3 at two too many earned 2 stars when garment 1 was wanted; here it is compared with
    // itself, so the misfit costs nothing.
    makeOrder(3, 5, 7);
    player.finishJob();
    EXPECT_EQ(player.getStars(), 3);
    EXPECT_EQ(player.getBonus(), 8);

    makeOrder(99, 5, 5);
    player.finishJob();
    EXPECT_EQ(player.getStars(), 3);
    EXPECT_EQ(player.getBonus(), 0);
}

TEST_F(FinishJob, ResetEndsTheOrderButKeepsItsChoices) {
    AskingCustomer customer(1);
    player.setCustomer(&customer);
    makeOrder(4, 5, 6);
    player.setMaterialID(7);
    player.finishJob();
    ItemData* button = new ItemData(ITEM_DATA_BUTTON, 2, {10, 20});
    // This extra reference keeps the item alive through reset, so that the count of 1 read
    // afterwards shows that the player gave up its own. The release below pairs with it.
    button->retain();
    player.addItemData(button);
    player.addItemData(new ItemData(ITEM_DATA_DECORATION, 31, {1, 2}));
    ASSERT_EQ(player.getItemDatas().size(), 2u);
    EXPECT_EQ(player.getItemDatas()[0]->_text, "");
    EXPECT_FLOAT_EQ(player.getItemDatas()[0]->_scale, 1.0f);
    EXPECT_FLOAT_EQ(player.getItemDatas()[0]->_rotation, 0.0f);

    player.reset();
    EXPECT_EQ(player.getCustomer(), nullptr);
    EXPECT_TRUE(player.getItemDatas().empty());
    EXPECT_EQ(button->referenceCount(), 1u);
    button->release();
    EXPECT_EQ(player.getClothID(), 4);
    EXPECT_EQ(player.getMaterialID(), 7);
    EXPECT_EQ(player.getRequiredLength(), 5);
    EXPECT_EQ(player.getMeasuredLength(), 6);
    EXPECT_EQ(player.getStars(), 3);
    EXPECT_EQ(player.getBonus(), 12);
}

TEST(PlayerTest, ANewOrderHasNothingChosen) {
    const Player player;
    EXPECT_EQ(player.getCustomer(), nullptr);
    EXPECT_EQ(player.getClothID(), -1);
    EXPECT_EQ(player.getMaterialID(), -1);
    EXPECT_EQ(player.getStars(), 0);
    EXPECT_EQ(player.getBonus(), 0);
}

TEST(PlayerTest, ACustomerThatGoesAwayIsNoLongerTheCurrentOne) {
    Player* player = Player::getInstance();
    AskingCustomer other(2);
    {
        // The inner scope destroys this customer while the shared player still points at it;
        // without the clearing, getCustomer would return a dangling pointer.
        AskingCustomer leaving(1);
        player->setCustomer(&leaving);
        ASSERT_EQ(player->getCustomer(), &leaving);
    }
    EXPECT_EQ(player->getCustomer(), nullptr);

    // Another customer going away leaves the current one alone.
    player->setCustomer(&other);
    { AskingCustomer passerBy(3); }
    EXPECT_EQ(player->getCustomer(), &other);
    player->reset();
}
