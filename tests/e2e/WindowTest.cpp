// The Release game in its real SDL2 window under a virtual X server, played
// with real mouse clicks from the title to the first order pop-up, and the
// window's picture of the pop-up held against the headless frame of it.
//
// Where to click and when comes from the headless game at the same frame
// size: the points of its widgets, and what its screens look like when they
// are ready for the next touch. The window's clock is real time, so the test
// never counts on time: it waits until the window shows what the headless
// screen shows, on every pixel that stays put, then acts.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FingerWay.h"
#include "Framework/GTools.h"
#include "GameRoad.h"
#include "Hall/HallForm.h"
#include "Hall/HomeForm.h"
#include "Hall/RoleArmature.h"
#include "Hall/SelectClothForm.h"
#include "HallHands.h"
#include "ScreenLook.h"
#include "WindowGame.h"
#include "XvfbDisplay.h"
#include "support/FileText.h"
#include "support/PixelProbe.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The assistant's wish bubble draws from rand() on a timer of the hall, so
// how many wishes come before the first customer is drawn depends on when
// the gate opens, which a real-time window cannot pin. The headless game
// opens its gate after 0 to this many wishes; the window must show one of
// those customers.
constexpr int kMostWishes = 4;
constexpr float kAfterWishSeconds = 3;
// The broom's sweeping head goes along rows this far apart over the floor,
// points this far apart, twice, pausing while the chips it touched shake.
constexpr float kSweepRowGap = 40;
constexpr float kSweepPointGap = 40;
constexpr float kShakeSeconds = 1.2f;
// The hall is looked at for longer than its curtain takes to sway (4 s), so every moving part is seen.
constexpr float kHallLookSeconds = 4.5f;
constexpr int kHallLookSamples = 18;
// A customer idles in loops of a few seconds.
constexpr float kCustomerLookSeconds = 5;
constexpr int kCustomerLookSamples = 20;

const fs::path kShots = fs::path(QM_BINARY_DIR) / "e2e-shots" / "window";

// The road up to the gate, alike for every run: where to touch and what the screens look like first.
struct Plan {
    ScreenLook title;
    FingerWay play;
    ScreenLook closedHall;
    FingerWay sweep;
    ScreenLook sweptHall;
    FingerWay gate;
};

// The rest of the road, after `wishes` wishes: the first customer waiting, tapped, and the order pop-up.
struct Ending {
    int wishes = 0;
    ScreenLook customer;
    FingerWay tapCustomer;
    ScreenLook order;
};

std::string problemsOf(GameRoad& road) {
    std::string all;
    for (const std::string& line : road.problems()) {
        all += line + "\n";
    }
    return all;
}

engine::ui::Widget* startButtonWhenReady(GameRoad& road) {
    engine::ui::Widget* start = nullptr;
    road.waitFor(
        [&] {
            start = GameRoad::widget(road.screen<HomeForm>(), "Panel_StartGame");
            return start && start->isTouchEnabled() && !road.fading();
        },
        10);
    return start;
}

// The hall of the first morning, once the broom may be picked up.
HallForm* closedHall(GameRoad& road, HallHands& hands) {
    HallForm* hall = nullptr;
    road.waitFor(
        [&] {
            hall = hands.hall();
            return hall && !road.fading() && hall->getHallState() == HALL_STATE_CLOSED;
        },
        10);
    return hall;
}

// Where the broom's sweeping head is from the finger that holds it: picked up once to see.
engine::Vec2 headFromFinger(GameRoad& road, HallForm* hall) {
    engine::Node* broom = hall->getCleaner();
    const engine::Vec2 hold = GameRoad::centre(broom);
    road.app().touchBegan(hold);
    road.app().step();
    const engine::Rect head = GTools::getInstance()->toWorldRect(GameRoad::widget(broom, "Cleaner_Center"));
    road.app().touchEnded(hold);
    road.app().step();
    return engine::Vec2(head.midX(), head.midY()) - hold;
}

// The broom held by its handle, its head drawn along rows over the whole floor, twice.
FingerWay sweepOverTheFloor(GameRoad& road, HallForm* hall) {
    const engine::Vec2 head = headFromFinger(road, hall);
    const engine::Rect floor =
        GTools::getInstance()->toWorldRect(GameRoad::widget(hall->getLayout(), "Panel_12"));
    const engine::Vec2 hold = GameRoad::centre(hall->getCleaner());
    FingerWay way;
    way.down(hold);
    for (int pass = 0; pass < 2; ++pass) {
        for (float y = floor.minY(); y <= floor.maxY() + kSweepRowGap / 2; y += kSweepRowGap) {
            for (float x = floor.minX(); x <= floor.maxX() + kSweepPointGap / 2; x += kSweepPointGap) {
                way.move(engine::Vec2(x, y) - head);
            }
        }
        way.pause(kShakeSeconds);
    }
    way.up(hold);
    return way;
}

bool makePlan(Plan& plan, std::string& failure) {
    GameRoad road(GameRoad::Options{{kWidth, kHeight}, 1, ""});
    HallHands hands(road);
    engine::ui::Widget* start = startButtonWhenReady(road);
    if (!start) {
        failure = "the title's start button never became ready";
        return false;
    }
    // The start button pulses from the moment it takes touches, which is when the logo has landed:
    // the logo, still from then on, tells the window's title is ready (the button has grown in by then).
    road.wait(0.2f);
    plan.title =
        lookAt(road, "title", 0.5f, 3, frameBoxOf(GameRoad::widget(road.screen<HomeForm>(), "Panel_Logo")));
    plan.play.tap(GameRoad::centre(start));
    plan.play.playOn(road);
    HallForm* hall = closedHall(road, hands);
    if (!hall) {
        failure = "the first morning's hall never came";
        return false;
    }
    plan.closedHall = lookAt(road, "closed-hall", kHallLookSeconds, kHallLookSamples);
    plan.sweep = sweepOverTheFloor(road, hall);
    plan.sweep.playOn(road);
    if (!hall->isFloorClean()) {
        failure = "the broom's way over the floor left trash behind";
        return false;
    }
    road.wait(0.5f);
    plan.sweptHall = lookAt(road, "swept-hall", kHallLookSeconds, kHallLookSamples);
    plan.gate.tap(GameRoad::centre(GameRoad::widget(hall->getLayout(), "Panel_11")));
    failure = problemsOf(road);
    return failure.empty();
}

// Waits for `count` more wishes of the assistant: each starts with its bubble growing from nothing.
bool waitForWishes(GameRoad& road, HallForm* hall, int count) {
    engine::Node* bubble = GameRoad::widget(hall, "Img_Waiter_Dialog");
    for (int k = 0; k < count; ++k) {
        if (!bubble || !road.waitFor([&] { return bubble->getScale() == 0; }, 10) ||
            !road.waitFor([&] { return bubble->getScale() > 0; }, 10)) {
            return false;
        }
    }
    return true;
}

bool playEnding(const Plan& plan, Ending& ending, std::string& failure) {
    GameRoad road(GameRoad::Options{{kWidth, kHeight}, 1, ""});
    HallHands hands(road);
    if (!startButtonWhenReady(road)) {
        failure = "the title's start button never became ready";
        return false;
    }
    plan.play.playOn(road);
    HallForm* hall = closedHall(road, hands);
    if (!hall || !hands.sweepFloor() || !waitForWishes(road, hall, ending.wishes)) {
        failure = "the morning's hall did not go as before";
        return false;
    }
    if (ending.wishes > 0) {
        road.wait(kAfterWishSeconds);
    }
    plan.gate.playOn(road);
    RoleArmature* customer = hands.waitForCustomer(1);
    if (!customer) {
        failure = "no customer came";
        return false;
    }
    ending.customer = lookAt(road, "customer", kCustomerLookSeconds, kCustomerLookSamples,
                             frameBoxOf(customer->getBody(), 16));
    ending.tapCustomer.tap(GameRoad::centre(customer->getBody()));
    ending.tapCustomer.playOn(road);
    if (!road.waitFor([&] { return road.screen<SelectClothForm>() != nullptr; }, 3)) {
        failure = "the customer's tap opened no order pop-up";
        return false;
    }
    road.wait(1.5f); // it has opened
    ending.order = lookAt(road, "order", kCustomerLookSeconds, kCustomerLookSamples);
    failure = problemsOf(road);
    return failure.empty();
}

class WindowRoad : public testing::Test {
protected:
    void SetUp() override {
        std::error_code ignored;
        fs::remove_all(kShots, ignored);
        _folder = pixelprobe::makeTempFolder("window-road");
        std::string error;
        if (!_display.start(kWidth, kHeight, _folder + "/xvfb.log", error)) {
            GTEST_SKIP() << "no window test here: the virtual X server cannot start (" << error << ")";
        }
    }
    void TearDown() override {
        _game.stop();
        fs::remove_all(_folder);
    }

    std::string gameLog() const { return testsupport::readFileText(_folder + "/game.log"); }

    // Takes window pictures until one looks like `look`, for at most `seconds` of real time.
    testing::AssertionResult waitUntilShows(const ScreenLook& look, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        Likeness best;
        do {
            std::string error;
            _last = _game.screenshot(error);
            if (_last.empty()) {
                return testing::AssertionFailure() << error;
            }
            const Likeness now = compare(look, _last);
            if (now.matches()) {
                keep(look, _last);
                return testing::AssertionSuccess();
            }
            best = now.share() >= best.share() ? now : best;
        } while (std::chrono::steady_clock::now() < until);
        fs::create_directories(kShots);
        pixelprobe::savePicture(_last, (kShots / ("failed-" + look.name + "-window.png")).string());
        pixelprobe::savePicture(look.frame, (kShots / ("failed-" + look.name + "-headless.png")).string());
        pixelprobe::savePicture(differences(look, _last),
                                (kShots / ("failed-" + look.name + "-differences.png")).string());
        return testing::AssertionFailure()
               << "the window never showed the " << look.name << " (at best " << best.alike << " of "
               << best.compared << " still pixels alike); pictures in " << kShots << "\n"
               << gameLog();
    }

    // Whether the window shows `look` now.
    bool shows(const ScreenLook& look) {
        std::string error;
        return compare(look, _game.screenshot(error)).matches();
    }

    // Plays `way` and waits for `look`; plays it again while the window does not show it, as long as
    // it still shows `from` (null: whatever it shows, for a way that is harmless where it does not
    // belong). A touch that came before the screen took touches is lost; one that comes after it has
    // gone could land on the next screen.
    testing::AssertionResult playUntilShows(const FingerWay& way, const ScreenLook& look,
                                            const ScreenLook* from, int attempts, double seconds) {
        testing::AssertionResult shown = testing::AssertionFailure();
        for (int k = 0; k < attempts && !shown && (k == 0 || !from || shows(*from)); ++k) {
            if (!_game.play(way)) {
                return testing::AssertionFailure() << "xdotool could not play the way to the " << look.name;
            }
            shown = waitUntilShows(look, seconds);
        }
        return shown;
    }

    // Keeps the pictures of a step: the window's and the headless one.
    void keep(const ScreenLook& look, const engine::ImageData& window) {
        fs::create_directories(kShots);
        char stem[64];
        std::snprintf(stem, sizeof stem, "%02d-%s", ++_kept, look.name.c_str());
        pixelprobe::savePicture(window, (kShots / (std::string(stem) + "-window.png")).string());
        pixelprobe::savePicture(look.frame, (kShots / (std::string(stem) + "-headless.png")).string());
    }

    std::string _folder;
    int _kept = 0;
    XvfbDisplay _display;
    WindowGame _game;
    engine::ImageData _last;
};

TEST_F(WindowRoad, FromTheTitleToTheFirstOrderByRealClicksLooksLikeTheHeadlessGame) {
    const fs::path program = QM_RELEASE_GAME;
    ASSERT_TRUE(fs::exists(program)) << "the Release game is not built: " << program;

    Plan plan;
    std::string failure;
    ASSERT_TRUE(makePlan(plan, failure)) << failure;

    std::string error;
    ASSERT_TRUE(_game.start(program, _display.name(), _folder + "/data", _folder + "/game.log", error))
        << error;
    // The title's passers-by draw from rand() every 8 s: start is pressed as soon as the title is ready.
    // A loaded machine draws the window's frames slowly, and the game's time goes as slowly, so the
    // waits are long; they only run out when the window never shows the screen.
    ASSERT_TRUE(waitUntilShows(plan.title, 60));
    ASSERT_TRUE(playUntilShows(plan.play, plan.closedHall, &plan.title, 3, 20));
    // Sweeping again is harmless: the broom takes the touch whether or not trash is left.
    ASSERT_TRUE(playUntilShows(plan.sweep, plan.sweptHall, nullptr, 4, 15));
    ASSERT_TRUE(_game.play(plan.gate));

    // The first customer waiting in the window is one the headless game met after some number of
    // wishes; those endings are played while the window's customer walks in, fewest wishes first.
    std::vector<Ending> endings;
    endings.reserve(kMostWishes + 1);
    const Ending* met = nullptr;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!met && std::chrono::steady_clock::now() < until) {
        if (endings.size() <= kMostWishes) {
            endings.push_back({static_cast<int>(endings.size()), {}, {}, {}});
            ASSERT_TRUE(playEnding(plan, endings.back(), failure))
                << endings.back().wishes << " wishes: " << failure;
        }
        _last = _game.screenshot(error);
        ASSERT_FALSE(_last.empty()) << error;
        for (const Ending& ending : endings) {
            if (!met && compare(ending.customer, _last).matches()) {
                met = &ending;
            }
        }
    }
    ASSERT_NE(met, nullptr) << "no customer the headless game met waits in the window\n" << gameLog();
    keep(met->customer, _last);
    ASSERT_TRUE(playUntilShows(met->tapCustomer, met->order, &met->customer, 2, 30))
        << "after " << met->wishes << " wishes";
    const Likeness order = compare(met->order, _last);
    RecordProperty("still_pixels_alike",
                   std::to_string(order.alike) + " of " + std::to_string(order.compared));

    EXPECT_EQ(_game.stop(), 0);
    const std::string log = gameLog();
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

} // namespace
