/*
 * Plays the game day by day through touches and checks screens and store against what the shop's
 * tables promise. A run calls reachTitle, then winMiniGameFromTitle if wanted, startWorkingDay,
 * and playDay once per day. Within a day serve takes each customer from the order through make to
 * sell, then checkSummary and passNight close the day. A step returns false at the first mismatch,
 * and fail() keeps the reason. The ledger, the current customer and the shot prefix are the state
 * the steps share.
 */
#include "WeekRoad.h"

#include <algorithm>
#include <string>

#include "DressUpHands.h"
#include "Entity/Player.h"
#include "Framework/SaveManage.h"
#include "Hall/AvatarPart.h"
#include "Hall/HallForm.h"
#include "Hall/HomeForm.h"
#include "Hall/NightSceneForm.h"
#include "Hall/RoleArmature.h"
#include "Hall/SelectClothForm.h"
#include "Hall/StatisticsForm.h"
#include "MiniGameHands.h"
#include "MiniGames/MiniFindCatScene.h"
#include "ShopTables.h"
#include "UI/BuySuccessForm.h"
#include "UI/GameScene.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/TextAtlas.h"

namespace {

// What a game won in the mini-game module pays.
constexpr int kMiniGameWinCoins = 50;
// Also the number of job records in the store and of boards on the summary, which checkSummary and
// passNight walk from 1 to 4.
constexpr int kMostJobsInADay = 4;

int storedCoins() {
    return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0);
}

int storedDay() {
    return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
}

// The records count from 1, so the keys run from Role_Bonus1 to Role_Bonus4.
std::string storedRecord(int n) {
    return engine::UserDefault::getInstance()->getStringForKey(("Role_Bonus" + std::to_string(n)).c_str());
}

// Garment 12 made with 3 stars for 50 coins gives "{12,3,50}". A refused job keeps the garment
// asked for and gives "{12,0,0}".
std::string recordOf(const WeekRoad::Job& job) {
    return std::string("{") + std::to_string(job.made) + "," + std::to_string(job.stars) + "," +
           std::to_string(job.coins) + "}";
}

// How many customers come on a day: 2 on the first, 3 on the second, 4 later.
int customersOnDay(int day) {
    return day == 0 ? 2 : day == 1 ? 3 : kMostJobsInADay;
}

bool garmentShown(const SelectClothForm* popup, int clothID) {
    return OrderHands::slotOf(popup, clothID) != nullptr;
}

} // namespace

WeekRoad::WeekRoad(GameRoad& road)
    : _road(road), _hall(road), _order(road), _workshop(road), _counter(road) {}

// Returns false so that a step can end with "return fail(...)". The prefix still names the day and
// job, so a stop in the third job of day 2 is shot as "d2j3-stopped".
bool WeekRoad::fail(const std::string& why) {
    shoot("stopped");
    _failure = why + " (" + _shotPrefix + ")";
    return false;
}

void WeekRoad::shoot(const std::string& screen) {
    _road.shoot(_shotPrefix + screen);
}

bool WeekRoad::reachTitle() {
    _shotPrefix = "start-";
    _road.app().step(10);
    shoot("loading");
    if (!_road.waitFor([this] { return _road.screen<HomeForm>() && !_road.fading(); }, 5)) {
        return fail("the loading screen did not lead to the title");
    }
    _road.wait(1.2f); // the logo has landed
    shoot("title");
    // Taken before the mini-game or any job can pay, so a test can add up the later gains and
    // costs from here.
    _ledger.firstCoins = storedCoins();
    return true;
}

bool WeekRoad::winMiniGameFromTitle() {
    _shotPrefix = "title-";
    MiniGameHands module(_road);
    const int coinsBefore = storedCoins();
    _road.tap(GameRoad::widget(_road.screen<HomeForm>(), "Img_MiniGame"));
    if (!_road.waitFor([this] { return _road.screen<HomeForm>() == nullptr; }, 1)) {
        return fail("the title's mini-game entry opened nothing");
    }
    shoot("minigame-loading");
    _road.wait(3.1f);
    shoot("minigame-list");
    MiniFindCatScene* game = module.startFindTheCat();
    if (!game) {
        return fail("find-the-cat did not start from the list");
    }
    _road.wait(3.0f);
    shoot("find-the-cat");
    if (!module.winFindTheCat(game)) {
        return fail("find-the-cat was not won");
    }
    shoot("find-the-cat-won");
    module.quit();
    if (!_road.waitFor([this] { return _road.screen<HomeForm>() && _road.screen<BuySuccessForm>(); }, 2)) {
        return fail("no reward on the title after the won game");
    }
    _road.wait(0.3f);
    shoot("reward");
    // Checked while the reward pop-up is still open: the coins must be in the store before the
    // player taps it away.
    if (storedCoins() != coinsBefore + kMiniGameWinCoins) {
        return fail("the won game paid " + std::to_string(storedCoins() - coinsBefore) + " coins");
    }
    _road.tap(GameRoad::widget(_road.screen<BuySuccessForm>(), "Panel_BuySuccess"));
    _road.wait(0.5f);
    // Set only after the payment was checked, so a ledger with this flag stands for coins really
    // received.
    _ledger.wonMiniGame = true;
    return true;
}

bool WeekRoad::startWorkingDay() {
    _shotPrefix = "d0-";
    _road.tap(GameRoad::widget(_road.screen<HomeForm>(), "Panel_StartGame"));
    if (!_road.waitFor([this] { return _hall.hall() && !_road.fading(); }, 3)) {
        return fail("the title's start did not open the hall");
    }
    _road.wait(0.6f);
    shoot("hall-morning");
    return true;
}

bool WeekRoad::playDay(const Plan& plan) {
    // Days count from 0, and the number of days already in the ledger is the number of this one.
    // The store must agree, or the records would be compared with the wrong day.
    const int day = static_cast<int>(_ledger.days.size());
    _shotPrefix = std::string("d") + std::to_string(day) + "-";
    if (storedDay() != day) {
        return fail("the store says day " + std::to_string(storedDay()));
    }
    if (!_hall.sweepFloor()) {
        return fail("the floor was not swept clean");
    }
    shoot("hall-swept");
    if (!_hall.openGate()) {
        return fail("the gate did not open");
    }
    std::vector<Job> jobs;
    const auto summaryShown = [this] { return _road.screen<StatisticsForm>() != nullptr; };
    // The summary's appearance ends the day, not a count known beforehand. The expected number of
    // customers is checked after the loop, so a day that ends too early or too late is reported as
    // such.
    while (!summaryShown()) {
        if (jobs.size() == kMostJobsInADay) {
            return fail("no summary after four jobs");
        }
        const int number = static_cast<int>(jobs.size()) + 1;
        _shotPrefix = std::string("d") + std::to_string(day) + "j" + std::to_string(number) + "-";
        Job job;
        if (!serve(number, plan, job)) {
            return false;
        }
        jobs.push_back(job);
        // The result is ignored on purpose: after the last job this gives the summary half a
        // second to appear, and after the others it just runs out. Without it the loop could go on
        // to wait for a customer who does not come.
        _road.waitFor(summaryShown, 0.5f);
        // Skipped when the summary is already up, so a plan naming the day's last job dresses
        // nobody. Jobs count from 1, so a plan value of 0 matches none.
        if (number == plan.dressUpAfter && !summaryShown() && !dressUp()) {
            return false;
        }
    }
    _shotPrefix = std::string("d") + std::to_string(day) + "-";
    if (static_cast<int>(jobs.size()) != customersOnDay(day)) {
        return fail("the day ended after " + std::to_string(jobs.size()) + " jobs");
    }
    // Noted before the summary and the night are checked, so the ledger holds the day's jobs even
    // when one of those two fails.
    _ledger.days.push_back(jobs);
    return checkSummary(jobs) && passNight(day + 1);
}

bool WeekRoad::serve(int number, const Plan& plan, Job& job) {
    // Kept in a member because sell() hands the bag to this same customer after the whole workshop
    // round.
    _customer = _hall.waitForCustomer(static_cast<size_t>(number));
    if (!_customer) {
        return fail("customer " + std::to_string(number) + " did not come and wait");
    }
    shoot("hall-customer");
    SelectClothForm* popup = _hall.takeOrder(_customer);
    if (!popup) {
        return fail("tapping the customer opened no order pop-up");
    }
    shoot("order");
    job.asked = _customer->getClothID();
    // A refused job ends here without workshop or payment. Its stars and coins stay 0, while the
    // garment asked for still goes into its record.
    if (number == plan.refuse) {
        job.refused = true;
        job.made = job.asked;
        if (!_order.refuse(popup)) {
            return fail("the order could not be refused");
        }
        _road.wait(0.3f);
        shoot("refused");
        return true;
    }
    // The pay follows the garment asked for, even when chooseGarment settles on another one.
    job.coins = ShopTables::get().garment(job.asked).bonus;
    if (!chooseGarment(popup, number, plan, job.asked, job.made)) {
        return false;
    }
    return make(job) && sell(job);
}

// The garment asked for when it can be made; on a planned job the class's
// garment for coins or for a video, unlocked first; otherwise the first open
// garment of the class.
bool WeekRoad::chooseGarment(SelectClothForm* popup, int number, const Plan& plan, int asked, int& made) {
    const std::vector<ShopTables::Garment> offered =
        ShopTables::get().garmentsOfClass(ShopTables::get().garment(asked).classID);
    // The list is in ascending Index, so this finds the garment with the lowest Index that fits,
    // or 0 for none.
    const auto firstWhere = [&](auto&& wanted) {
        const auto found = std::find_if(offered.begin(), offered.end(), wanted);
        return found == offered.end() ? 0 : found->id;
    };
    if (number == plan.buyWithCoins) {
        made = firstWhere(
            [&](const ShopTables::Garment& g) { return g.forCoins() && OrderHands::showsLock(popup, g.id); });
        // When made is set, buyGarment has already called fail(); a second call would overwrite
        // its more exact reason. The video branch below does the same.
        if (!made || !buyGarment(popup, made)) {
            return made ? false : fail("the order pop-up offers no padlocked garment");
        }
    } else if (number == plan.watchVideo) {
        made = firstWhere(
            [&](const ShopTables::Garment& g) { return g.forVideo() && OrderHands::showsLock(popup, g.id); });
        if (!made || !watchVideoFor(popup, made)) {
            return made ? false : fail("the order pop-up offers no garment for a video");
        }
    } else {
        // The garment asked for is kept unless it shows a lock. The candidates come from the
        // table, not from the pop-up, so one without a slot must be ruled out before the lack of a
        // lock counts as open.
        made = OrderHands::showsLock(popup, asked) ? firstWhere([&](const ShopTables::Garment& g) {
            return garmentShown(popup, g.id) && !OrderHands::showsLock(popup, g.id);
        })
                                                   : asked;
    }
    if (!made || !_hall.chooseGarment(popup, made)) {
        return fail("garment " + std::to_string(made) + " could not be chosen");
    }
    return true;
}

bool WeekRoad::buyGarment(SelectClothForm* popup, int clothID) {
    const int coinsBefore = storedCoins();
    UnlockForm* unlock = _order.openCoinUnlock(popup, clothID);
    if (!unlock) {
        return fail("the padlocked garment opened no coin unlock");
    }
    shoot("unlock");
    BuySuccessForm* obtained = _order.payCoins(unlock);
    if (!obtained) {
        return fail("the coin unlock did not sell the garment");
    }
    shoot("unlock-obtained");
    if (!_order.takeObtained(obtained)) {
        return fail("the item-obtained pop-up did not close the coin unlock");
    }
    const int price = ShopTables::get().garment(clothID).price;
    // The price comes from the test's own reading of the table: with 300 coins and a price of 120
    // the store must now say 180.
    if (storedCoins() != coinsBefore - price) {
        return fail("the garment cost " + std::to_string(coinsBefore - storedCoins()) + " coins, not " +
                    std::to_string(price));
    }
    if (OrderHands::showsLock(popup, clothID)) {
        return fail("the bought garment still shows its lock");
    }
    shoot("order-bought");
    // Added only once the price and the vanished lock are confirmed, so the ledger lists completed
    // purchases alone.
    _ledger.boughtGarments.push_back(clothID);
    return true;
}

bool WeekRoad::watchVideoFor(SelectClothForm* popup, int clothID) {
    AlertDialog* box = _order.openVideoOffer(popup, clothID);
    if (!box) {
        return fail("the video-locked garment offered no video");
    }
    shoot("video-offer");
    if (!_order.watchVideo(box)) {
        return fail("the video could not be watched");
    }
    if (OrderHands::showsLock(popup, clothID)) {
        return fail("the garment still shows its lock after the video");
    }
    shoot("order-after-video");
    _ledger.watchedGarments.push_back(clothID);
    return true;
}

// Takes the garment through measuring, cutting, sewing, ironing and decorating, in that order, and
// ends back in the hall. Each step relies on the screen the one before it opened, so none can be
// left out or moved.
bool WeekRoad::make(Job& job) {
    _road.wait(0.5f);
    shoot("workshop-loading");
    if (!_workshop.waitForStep(WINDOW_MEASUREMENT)) {
        return fail("the chosen garment did not open the measuring step");
    }
    const int fabric = _workshop.openFabric(2);
    if (!fabric || !_workshop.measure(fabric)) {
        return fail("the fabric was not measured");
    }
    shoot("measured");
    if (!_workshop.acceptMeasure()) {
        return fail("the measurement was not taken");
    }
    // Worked out as soon as the measurement is taken, from the lengths Player holds at that
    // moment. The value stays in the job until checkSummary compares it at the end of the day.
    job.stars = expectedStars(job);
    if (!_workshop.markAndCut()) {
        return fail("the pieces were not cut");
    }
    shoot("cut");
    if (!_workshop.pressMarkingNext()) {
        return fail("the marking step's Next did not open the sewing step");
    }
    if (!_workshop.sewSeam()) {
        return fail("the seam was not sewn");
    }
    if (!_workshop.attachFasteners()) {
        return fail("the fasteners were not attached");
    }
    shoot("sewn");
    if (!_workshop.pressNext(WINDOW_IRONING)) {
        return fail("the sewing step's Next did not open the ironing step");
    }
    if (!_workshop.ironOut()) {
        return fail("the garment was not ironed");
    }
    shoot("ironed");
    if (!_workshop.pressNext(WINDOW_DECORATION)) {
        return fail("the ironing step's Next did not open the decorating step");
    }
    if (!_workshop.decorate()) {
        return fail("the garment was not decorated");
    }
    shoot("decorated");
    if (!_workshop.finishDecorating()) {
        return fail("the job's summary did not come");
    }
    shoot("job-summary");
    if (!_workshop.acceptSummary()) {
        return fail("the job's summary did not lead back to the hall");
    }
    _road.wait(0.5f);
    shoot("hall-bag");
    return true;
}

bool WeekRoad::sell(const Job& job) {
    // Read before the bag changes hands, so that whatever the sale pays falls into the difference
    // checked below.
    const int coinsBefore = storedCoins();
    if (!_counter.handOverBag(_customer)) {
        return fail("the bag did not reach the customer");
    }
    if (!_counter.sortMoney()) {
        return fail("the money was not sorted");
    }
    shoot("payment");
    // The full pay must be stored while the payment screen is still open, before handOverAndLeave
    // returns to the hall.
    if (storedCoins() != coinsBefore + job.coins) {
        return fail("the job paid " + std::to_string(storedCoins() - coinsBefore) + " coins, not " +
                    std::to_string(job.coins));
    }
    if (!_counter.handOverAndLeave()) {
        return fail("the payment screen did not lead back to the hall");
    }
    return true;
}

// The rating a job earns: the garment made against the one asked for (by
// the table's prices) and the fabric measured against the length needed.
int WeekRoad::expectedStars(const Job& job) const {
    const ShopTables& tables = ShopTables::get();
    // 3 for the very garment asked for, 2 for a dearer one, 1 for one that costs the same or less.
    const int match = job.made == job.asked                                              ? 3
                      : tables.garment(job.asked).price < tables.garment(job.made).price ? 2
                                                                                         : 1;
    // An exact length gives 3 and one unit too much gives 2. Anything longer gives 1, and so does
    // fabric that is too short, where the difference is negative.
    const int over = Player::getInstance()->getMeasuredLength() - Player::getInstance()->getRequiredLength();
    const int fit = over == 0 ? 3 : over == 1 ? 2 : 1;
    // The cast drops the fraction: match 2 and fit 1 give 2.5, so 2 stars, while 3 and 3 give 4,
    // which is clamped to 3. The smallest sum, 1 and 1, gives 2, so a job that was made never
    // earns a single star.
    return std::clamp(static_cast<int>((match + fit) * 0.5 + 1), 1, 3);
}

// The second free item of the top and of the cat, then a photo saved.
bool WeekRoad::dressUp() {
    DressUpHands hands(_road);
    if (!hands.open()) {
        return fail("the assistant's corner did not open the dress-up screen");
    }
    shoot("dress-up");
    for (int part : {AVATAR_PART_COAT, AVATAR_PART_CAT}) {
        std::vector<ShopTables::OutfitItem> items = ShopTables::get().outfitPart(part);
        // Removing the locked items keeps the Index order, so items[1] is the second free one. The
        // size is tested first, as a part with fewer than two free items has no such entry.
        items.erase(std::remove_if(items.begin(), items.end(), [](const auto& item) { return item.locked; }),
                    items.end());
        if (items.size() < 2 || !hands.wear(part, items[1].id)) {
            return fail("outfit part " + std::to_string(part) + " could not be put on");
        }
        _ledger.worn.emplace_back(part, items[1].id);
    }
    shoot("dressed");
    if (!hands.takePhoto()) {
        return fail("no photo panel after the capture");
    }
    shoot("photo");
    // An empty result means no photo was saved; otherwise the ledger keeps it for the test to look
    // at.
    _ledger.photo = hands.savePhoto();
    if (_ledger.photo.empty()) {
        return fail("the photo was not saved under the data folder");
    }
    if (!hands.leave()) {
        return fail("the dress-up screen did not lead back to the hall");
    }
    _road.wait(0.5f);
    shoot("hall-dressed");
    return true;
}

// Needs the summary screen to be open, which playDay's loop guarantees by ending only when it is.
bool WeekRoad::checkSummary(const std::vector<Job>& jobs) {
    StatisticsForm* summary = _road.screen<StatisticsForm>();
    // Goes through all four records, not just those of the day's jobs: after a day of two jobs,
    // records 3 and 4 must be empty.
    for (int n = 1; n <= kMostJobsInADay; ++n) {
        const size_t at = static_cast<size_t>(n - 1);
        const std::string wanted = at < jobs.size() ? recordOf(jobs[at]) : "";
        if (storedRecord(n) != wanted) {
            return fail("job record " + std::to_string(n) + " reads '" + storedRecord(n) + "', not '" +
                        wanted + "'");
        }
    }
    _road.wait(1.6f); // every board has shown its stars and coins
    shoot("summary");
    for (int n = 1; n <= kMostJobsInADay; ++n) {
        const size_t at = static_cast<size_t>(n - 1);
        engine::ui::Widget* board = GameRoad::widget(summary->getLayout(), "Img_Board" + std::to_string(n));
        // A board must be visible exactly when it has a job, so a spare board left showing fails
        // just like a missing one.
        if (!board || board->isVisible() != (at < jobs.size())) {
            return fail("board " + std::to_string(n) + " of the summary is shown wrongly");
        }
        if (at >= jobs.size()) {
            continue;
        }
        int lit = 0;
        for (int k = 1; k <= 3; ++k) {
            // The star that lights up is a child named "Img_Star" inside the numbered place. A
            // place or star that is not found counts as unlit.
            engine::ui::Widget* place = GameRoad::widget(board, "Img_Star" + std::to_string(k));
            engine::ui::Widget* star = place ? GameRoad::widget(place, "Img_Star") : nullptr;
            lit += star && star->isVisible() ? 1 : 0;
        }
        auto* coins = dynamic_cast<engine::ui::TextAtlas*>(GameRoad::widget(board, "AtlasLabel_Coin"));
        // A refused job has a board too, and it must show no lit star and "0" coins.
        if (lit != jobs[at].stars || !coins || coins->getString() != std::to_string(jobs[at].coins)) {
            return fail("board " + std::to_string(n) + " shows " + std::to_string(lit) + " stars and " +
                        (coins ? coins->getString() : "no") + " coins");
        }
    }
    // Tapped last, since the boards can be read only while the summary is open. The wait for what
    // follows is left to passNight.
    _road.tap(GameRoad::widget(summary->getLayout(), "Btn_OK"));
    return true;
}

bool WeekRoad::passNight(int nextDay) {
    if (!_road.waitFor([this] { return _road.screen<NightSceneForm>() && !_road.fading(); }, 4)) {
        return fail("the summary's OK did not lead to the night");
    }
    shoot("night");
    // Switched before the wait, so the morning's shot, and a failure from here on, carry the new
    // day: after day 0 the shot is "d1-hall-morning".
    _shotPrefix = std::string("d") + std::to_string(nextDay) + "-";
    if (!_road.waitFor([this] { return _hall.hall() && !_road.fading(); }, 15)) {
        return fail("the night did not end in a new working day");
    }
    _road.wait(0.6f);
    shoot("hall-morning");
    if (storedDay() != nextDay) {
        return fail("the store says day " + std::to_string(storedDay()) + " in the morning");
    }
    // The night must empty the records; a leftover one would make the next day's checkSummary fail
    // wherever that day has fewer jobs.
    for (int n = 1; n <= kMostJobsInADay; ++n) {
        if (!storedRecord(n).empty()) {
            return fail("job record " + std::to_string(n) + " is still set in the morning");
        }
    }
    return true;
}
