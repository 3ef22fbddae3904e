/*
 * Plays whole days in the hall: who arrives and when, how jobs are counted and recorded, and how
 * the last job leads to the next day. Most tests open the shop on a chosen day, move time forward
 * and post the same notices that other screens send when a job is finished or refused. The
 * ArrivalDraws tests need no scene and check the random choices behind the arrivals on their own.
 * The last test guards the frames that an old and a new hall share while one replaces the other.
 */
#include <algorithm>
#include <set>

#include "Entity/Permission.h"
#include "Hall/ArrivalDraws.h"
#include "HallFixture.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using HallDay = HallTest;

// Searches the day's whole list, so it can check a draw without knowing which garment chance
// picked.
bool isClothOfDay(int clothID, int day) {
    const std::vector<int> clothes = clothesOfDay(day);
    return std::find(clothes.begin(), clothes.end(), clothID) != clothes.end();
}

TEST_F(HallDay, DayZeroBringsTwoCustomersTheFirstOnPathsSevenAndEight) {
    startHall(0);
    EXPECT_EQ(hall->getHallState(), HALL_STATE_CLOSED);
    openShop();
    EXPECT_EQ(hall->getHallState(), HALL_STATE_OPEN);
    ASSERT_EQ(hall->getCustomers().size(), 1u) << "the first comes half a second after the gate";
    // A minute is far more than the arrivals need, so a third customer would show up here, and
    // both have finished walking in.
    app().advance(60);
    const std::vector<RoleArmature*>& customers = hall->getCustomers();
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0]->_goPathID, 7);
    EXPECT_EQ(customers[0]->_backPathID, 8);
    EXPECT_NE(customers[1]->_goPathID, 7);
    // Ways in have odd numbers and the way back is the next even one, so path 3 goes with path 4.
    // The second customer must avoid the first one's path 7.
    EXPECT_EQ(customers[1]->_goPathID % 2, 1);
    EXPECT_EQ(customers[1]->_backPathID, customers[1]->_goPathID + 1);
    EXPECT_NE(customers[0]->_role->ID, customers[1]->_role->ID);
    EXPECT_NE(customers[0]->getClothID(), customers[1]->getClothID());
    for (RoleArmature* customer : customers) {
        EXPECT_TRUE(isClothOfDay(customer->getClothID(), 0)) << customer->getClothID();
        EXPECT_EQ(customer->getRoleStatus(), ROLE_STATUS_IDLE);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(HallDay, FromDayTwoFourCustomersComeAllDifferent) {
    startHall(2);
    openShop();
    app().advance(60);
    // Sets drop duplicates, so four entries from four customers prove that no role, path or
    // garment was given twice.
    std::set<int> roles, paths, clothes;
    for (RoleArmature* customer : hall->getCustomers()) {
        roles.insert(customer->_role->ID);
        paths.insert(customer->_goPathID);
        clothes.insert(customer->getClothID());
    }
    EXPECT_EQ(hall->getCustomers().size(), 4u);
    EXPECT_EQ(roles.size(), 4u);
    EXPECT_EQ(paths, (std::set<int>{1, 3, 5, 7}));
    EXPECT_EQ(clothes.size(), 4u);
}

// A refusal stores the garment the customer wanted with no stars and no coins. A finished job
// stores what Player holds, which may be another garment.
TEST_F(HallDay, RefusingRecordsTheGarmentAskedForAndFinishingTheOneMade) {
    startHall(2);
    openShop();
    RoleArmature* first = waitForCustomer(1);
    ASSERT_NE(first, nullptr);
    SelectClothForm* popup = takeOrder(first);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(current(), first);
    app().tapNode(find(popup->getLayout(), "Btn_Exit"));
    app().advance(0.5f);
    EXPECT_EQ(hall->getJobsToday(), 1);
    EXPECT_EQ(record(1), HallForm::jobRecordText(first->getClothID(), 0, 0));
    EXPECT_EQ(current(), nullptr);
    EXPECT_TRUE(onScene<SelectClothForm>().empty());

    RoleArmature* second = waitForCustomer(2);
    ASSERT_NE(second, nullptr);
    app().tapNode(second->getBody());
    Player::getInstance()->setClothID(30); // made another garment than asked for
    // Unlocked beforehand so that the check below can show that finishing the job takes the unlock
    // away again.
    Permission::getInstance()->setVideoUnlock("CLOTH_UNLOCK_04");
    post(ENotify_FinishJob);
    EXPECT_EQ(hall->getJobsToday(), 2);
    EXPECT_EQ(record(2), HallForm::jobRecordText(30, Player::getInstance()->getStars(),
                                                 Player::getInstance()->getBonus()));
    EXPECT_FALSE(Permission::getInstance()->isVideoUnlock("CLOTH_UNLOCK_04"));
    EXPECT_EQ(current(), nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The second tap must neither change the current customer nor open another popup.
TEST_F(HallDay, AnOrderInProgressKeepsOtherCustomersFromBeingTapped) {
    startHall(2);
    openShop();
    RoleArmature* first = waitForCustomer(1);
    RoleArmature* second = waitForCustomer(2);
    ASSERT_NE(second, nullptr);
    app().tapNode(first->getBody());
    app().tapNode(second->getBody());
    EXPECT_EQ(current(), first);
    // The popup comes with a delay, so a wrong second one would be open by now as well.
    app().advance(1.1f);
    EXPECT_EQ(onScene<SelectClothForm>().size(), 1u);
}

// Time for arrivals stops while another screen is shown. The return brings one customer straight
// away, puts those still walking at their places and starts the ten-second wait afresh.
TEST_F(HallDay, ComingBackToTheHallBringsOneCustomerAtOnceAndFinishesWalks) {
    startHall(2);
    openShop();
    ASSERT_EQ(hall->getCustomers().size(), 1u);
    GameScene* scene = GameScene::running();
    Player::getInstance()->setClothID(1);
    scene->showWinForm(WINDOW_MEASUREMENT);
    // Twice the ten-second rhythm, so customers would certainly have come if the hall were still
    // counting.
    app().advance(20);
    EXPECT_EQ(hall->getCustomers().size(), 1u) << "nobody comes while the hall is not shown";
    EXPECT_EQ(hall->getCustomers()[0]->getRoleStatus(), ROLE_STATUS_WALKING) << "stopped on its way";

    scene->showWinForm(WINDOW_HALL);
    ASSERT_EQ(hall->getCustomers().size(), 2u);
    EXPECT_EQ(hall->getCustomers()[0]->getRoleStatus(), ROLE_STATUS_IDLE);
    app().advance(10.1f);
    EXPECT_EQ(hall->getCustomers().size(), 3u) << "and the ten-second rhythm starts again";
}

TEST_F(HallDay, WithTheDaysCustomersAllComeNobodyMoreArrives) {
    startHall(0);
    openShop();
    // The first customer comes at about half a second and the second ten seconds later, which
    // fills day 0.
    app().advance(11);
    ASSERT_EQ(hall->getCustomers().size(), 2u);
    GameScene* scene = GameScene::running();
    Player::getInstance()->setClothID(1);
    // Coming back normally brings a customer at once, so the return is the moment when a third
    // could slip in.
    scene->showWinForm(WINDOW_MEASUREMENT);
    scene->showWinForm(WINDOW_HALL);
    app().advance(30);
    EXPECT_EQ(hall->getCustomers().size(), 2u);
}

TEST_F(HallDay, TheLastJobAdvancesTheDayOpensTheSummaryAndClosingItStartsTheNight) {
    startHall(0);
    openShop();
    RoleArmature* first = waitForCustomer(1);
    ASSERT_NE(first, nullptr);
    post(ENotify_FinishJob); // no current customer: counts all the same
    EXPECT_EQ(hall->getJobsToday(), 1);
    EXPECT_FALSE(record(1).empty());
    EXPECT_EQ(day(), 0);

    app().tapNode(first->getBody());
    post(ENotify_FinishJob);
    EXPECT_EQ(day(), 1) << "advanced before the summary is seen";
    std::vector<Form*> summaries;
    // All forms on the scene are gathered and sorted out by window ID, so a second summary would
    // be noticed.
    for (Form* form : onScene<Form>()) {
        if (form->getWindowID() == WINDOW_STATISTICS) {
            summaries.push_back(form);
        }
    }
    ASSERT_EQ(summaries.size(), 1u);
    // Both notices arrive while the summary is open and must leave the count, the day and the
    // records as they are.
    post(ENotify_FinishJob);
    post(ENotify_DenyJob);
    EXPECT_EQ(hall->getJobsToday(), 2) << "nothing counts after the day's last job";
    EXPECT_EQ(day(), 1);
    EXPECT_TRUE(record(3).empty());

    engine::Scene* today = app().runningScene();
    // The back key closes the summary and with it the hall. The records live on for about a
    // second, still there at 0.9 s and gone at 1.1 s.
    app().pressBack();
    EXPECT_EQ(hall->getHallState(), HALL_STATE_CLOSED);
    app().advance(0.9f);
    EXPECT_FALSE(record(2).empty()) << "cleared only a second after the summary";
    app().advance(0.2f);
    EXPECT_TRUE(record(1).empty());
    EXPECT_TRUE(record(2).empty());
    app().advance(1.2f);
    EXPECT_NE(app().runningScene(), today);
    ASSERT_TRUE(app().stepUntil([] { return GameScene::running() != nullptr; }, 5)) << "the next day";
    app().advance(2.0f); // the fade, then the morning
    auto* next = static_cast<HallForm*>(GameScene::running()->getHallForm());
    EXPECT_EQ(next->getHallState(), HALL_STATE_CLOSED);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_waiter_item1.png"), nullptr)
        << "the new day keeps its sheets";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A refusal needs a current customer, while a finished job counts without one. Day 2 takes four
// jobs, so the fifth post is dropped and the day advances only once, to 3.
TEST_F(HallDay, ARefusalWithNoCurrentCustomerAndAJobBeyondTheDayAreIgnored) {
    startHall(2);
    openShop();
    post(ENotify_DenyJob);
    EXPECT_EQ(hall->getJobsToday(), 0);
    EXPECT_TRUE(record(1).empty());
    for (int job = 1; job <= 5; ++job) {
        post(ENotify_FinishJob);
    }
    EXPECT_EQ(hall->getJobsToday(), 4);
    EXPECT_EQ(day(), 3);
    EXPECT_TRUE(record(5).empty());
}

// The draw is replaced by one that returns 2 every time, which makes the fallback certain. With 0
// and 2 taken, the lowest free candidate is 1.
TEST(ArrivalDraws, ARepeatingDrawTakesTheLowestFreeValueAndAFullSetGivesNone) {
    const std::vector<int> candidates = {0, 1, 2, 3};
    int draws = 0;
    auto alwaysTwo = [&] {
        ++draws;
        return 2;
    };
    int value = -1;
    EXPECT_TRUE(drawUnique(
        alwaysTwo, [](int v) { return v == 2 || v == 0; }, candidates, value));
    EXPECT_EQ(value, 1);
    // The draw is repeated exactly up to the limit before the fallback steps in, so a poor random
    // source cannot hang the hall.
    EXPECT_EQ(draws, kMaxRedraws);
    EXPECT_FALSE(drawUnique(
        alwaysTwo, [](int) { return true; }, candidates, value));

    // With nothing taken the first draw is used as it is, and the fallback has no part in it.
    draws = 0;
    EXPECT_TRUE(drawUnique(
        alwaysTwo, [](int) { return false; }, candidates, value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(draws, 1);
}

TEST(ArrivalDraws, EachDayAsksForItsOwnGarments) {
    const struct {
        int day;
        std::vector<int> firstOfEachClass;
        size_t count;
    } cases[] = {
        {0, {1, 2, 7, 8}, 10},
        {1, {1, 2, 3, 4, 7}, 20},
        {5, {1, 2, 3, 4, 5, 6, 7}, 30},
    };
    for (const auto& c : cases) {
        const std::vector<int> clothes = clothesOfDay(c.day);
        EXPECT_EQ(clothes.size(), c.count) << c.day;
        // Compares only the start of the list with the expected entries; the rest is covered by
        // the count alone.
        EXPECT_TRUE(std::equal(c.firstOfEachClass.begin(), c.firstOfEachClass.end(), clothes.begin()))
            << c.day;
        // A fixed seed makes the 200 draws the same in every run, so a failure can be repeated.
        std::srand(11);
        for (int k = 0; k < 200; ++k) {
            EXPECT_TRUE(isClothOfDay(drawClothOfDay(c.day), c.day)) << c.day;
        }
    }
}

// The old day's hall is released only when the next day's scene, hall and
// all, has replaced it.
TEST_F(HallDay, AnOldHallGoingAfterANewOneWasMadeLeavesTheNewOneItsFrames) {
    startHall(0);
    // The new scene is built while the old hall is still alive, and the reference keeps it until
    // it runs.
    engine::RefPtr<GameScene> next = GameScene::scene();
    app().runScene(next.get());
    // The steps let the director finish the change and release the old scene, whose hall must not
    // take the shared frames with it.
    app().step(2);
    ASSERT_EQ(GameScene::running(), next.get());
    for (const char* frame : {"ui_lianxiangkuang_bag.png", "ui_waiter_item1.png"}) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr) << frame;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
