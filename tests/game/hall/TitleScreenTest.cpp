/*
 * Runs the title screen from launch to the start of a working day: the logo's drop, the buttons
 * and the figures that pass the shop. The fixture swaps two global services, a sound lookup that
 * logs the requested IDs and a host that logs its calls, and puts them back afterwards. A test
 * calls open first, since the other helpers read the home pointer it sets. Passer-by tests choose
 * a random seed whose draws lead createPlayer down the route they want to see.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Entity/Role.h"
#include "Entity/RoleList.h"
#include "Framework/ConfigDataCenter.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/GameApp.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "Hall/HomeForm.h"
#include "Hall/LoadingFrom.h"
#include "Hall/RoleArmature.h"
#include "RunningScreens.h"
#include "UI/GameScene.h"
#include "engine/anim/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ui/DayTest.h"

namespace {

constexpr int kStartSound = 1;
constexpr int kOpeningSound = 2;
constexpr int kLogoLandedSound = 91;

// The desktop host, writing down the calls the title makes.
class TitleHost : public DesktopSdkHost {
public:
    // The journal is borrowed, so it has to outlive the host; the fixture replaces the host before
    // its own vector goes.
    explicit TitleHost(std::vector<std::string>* journal) : _journal(journal) {}
    void exitGame() override { _journal->push_back("exit"); }
    void showParentsMail() override { _journal->push_back("parents"); }

private:
    std::vector<std::string>* _journal;
};

class Title : public DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        // The setting is global and one test switches it, so it is forced on both before and after
        // each test.
        SoundManage::getInstance()->setSoundOn(true);
        // The ID is logged and no file is returned, so a request can be counted without a sound
        // file.
        SoundManage::getInstance()->setSoundLookup([this](RES_SOUND_ID id) -> std::optional<std::string> {
            sounds.push_back(id);
            return std::nullopt;
        });
        WexSDK::getInstance()->setHost(std::make_unique<TitleHost>(&calls));
    }
    // The lookup captures the fixture and the host points into it, so both are replaced while the
    // fixture still exists.
    void TearDown() override {
        WexSDK::getInstance()->setHost(std::make_unique<DesktopSdkHost>());
        SoundManage::getInstance()->setSoundLookup(nullptr);
        SoundManage::getInstance()->setSoundOn(true);
        // One test installs a shortened role list, so the full one is loaded again for whatever
        // runs next.
        RoleList::getInstance()->initItemList(ConfigDataCenter::getInstance()->roles());
        DayTest::TearDown();
    }

    HomeForm* open() {
        // A fixed seed makes the title's own random draws the same on every run.
        std::srand(1);
        app().runScene(HomeForm::scene());
        home = screenOf<HomeForm>(runningScene());
        return home;
    }
    engine::ui::Widget* find(const std::string& name) const { return Form::getChildWidgetByName(home, name); }
    long played(RES_SOUND_ID id) const { return std::count(sounds.begin(), sounds.end(), id); }

    // The walker the last passer-by call added.
    RoleArmature* newestWalker() const {
        // Gives null when the layer is empty or its last child is not a walker.
        const auto& children = home->getSceneryLayer()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<RoleArmature*>(children.back());
    }
    // A seed whose first draws pass the test, so that the next passer-by takes one way.
    static unsigned seedWhere(const std::function<bool(int r1, int r2, int r3)>& wanted) {
        // The search has no upper limit, so the condition must be one that some seed can meet. The
        // generator has moved on three draws by the time a seed is found, so the caller has to
        // seed it again before createPlayer.
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            const int r1 = std::rand();
            const int r2 = std::rand();
            const int r3 = std::rand();
            if (wanted(r1, r2, r3)) {
                return seed;
            }
        }
    }

    HomeForm* home = nullptr;
    std::vector<RES_SOUND_ID> sounds;
    std::vector<std::string> calls;
};

TEST_F(Title, LaunchShowsTheLoadingScreenThenTheTitle) {
    GameApp launcher;
    ASSERT_TRUE(launcher.applicationDidFinishLaunching());
    EXPECT_NE(screenOf<LoadingFrom>(runningScene()), nullptr);
    // Both conditions are needed, because the title can already be running while the fade still
    // plays.
    ASSERT_TRUE(app().stepUntil([] { return screenOf<HomeForm>(runningScene()) && !fading(); }, 2));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Title, TheLogoDropsInAndOnlyThenTheStartButtonTakesTouches) {
    open();
    engine::ui::Widget* logo = find("Panel_Logo");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float h = logo->getContentSize().height;
    // The logo starts one panel height above the window and lands 1.2 heights below its top edge.
    // With a window 640 high and a panel of 100 it would drop from 740 to 520.
    EXPECT_EQ(logo->getPosition(), engine::Vec2(window.width / 2, window.height + h));
    EXPECT_EQ(logo->getLocalZOrder(), 10);
    // This tap comes before the landing; the checks at the end show that it played no start sound
    // and changed no scene.
    app().tapNode(find("Panel_StartGame"));
    // The advances of 0.9 s and 0.2 s lie on either side of the landing, at about one second.
    app().advance(0.9f);
    EXPECT_EQ(played(kOpeningSound), 0);
    EXPECT_EQ(played(kLogoLandedSound), 0);
    app().advance(0.2f);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(window.width / 2, window.height - 1.2f * h));
    EXPECT_EQ(played(kOpeningSound), 1);
    EXPECT_EQ(played(kLogoLandedSound), 1);
    EXPECT_EQ(home->getLogoArmature()->getAnimation()->getCurrentMovementIndex(), 3);
    ASSERT_NE(home->getStartArmature(), nullptr);
    EXPECT_EQ(home->getStartArmature()->getParent(), find("Panel_StartGame"));
    // The tap before the landing did nothing.
    EXPECT_EQ(played(kStartSound), 0);
    EXPECT_EQ(runningScene(), home->getParent());
}

TEST_F(Title, StartOpensOneWorkingDayEvenOnADoubleTap) {
    open();
    // Past the landing, so the button now takes touches.
    app().advance(1.2f);
    engine::ui::Widget* start = find("Panel_StartGame");
    app().tapNode(start);
    app().tapNode(start);
    app().step();
    // The third tap comes a frame later, to catch a button that ignores only taps within the same
    // frame.
    app().tapNode(start);
    EXPECT_EQ(played(kStartSound), 1);
    ASSERT_TRUE(app().stepUntil([] { return GameScene::running() != nullptr; }, 1));
    GameScene* day = GameScene::running();
    app().advance(1.5f);
    // The same pointer as before means that no second working day replaced the first.
    EXPECT_EQ(GameScene::running(), day);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_HALL);
    EXPECT_FALSE(fading());
    EXPECT_EQ(played(kStartSound), 1);
}

TEST_F(Title, TheSoundButtonsSwitchTheSavedSoundAndShowTheOppositeAction) {
    open();
    engine::ui::Widget* soundOn = find("Btn_SoundOn");
    engine::ui::Widget* soundOff = find("Btn_SoundOff");
    const auto expectShowing = [&](engine::ui::Widget* shown, engine::ui::Widget* hidden) {
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->isBright());
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_FALSE(hidden->isBright());
    };
    // Sound is on at the start, so the button on show is the one that turns it off.
    expectShowing(soundOff, soundOn);
    EXPECT_EQ(soundOn->getPosition(), soundOff->getPosition());

    app().tapNode(soundOff);
    // The default passed here is the opposite of the value expected, so a setting that was never
    // saved fails the check; the same holds for the second read below.
    EXPECT_FALSE(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, true));
    expectShowing(soundOn, soundOff);
    app().advance(0.5f);
    app().tapNode(soundOn);
    EXPECT_TRUE(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, false));
    expectShowing(soundOff, soundOn);
    EXPECT_FLOAT_EQ(soundOff->getScale(), 1);
}

TEST_F(Title, ParentsPageAndTheBackKeyGoToTheHost) {
    open();
    app().tapNode(find("Btn_Parent"));
    app().pressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"parents", "exit"}));
    EXPECT_FALSE(find("Btn_MoreGame")->isVisible());
}

TEST_F(Title, TheMiniGameEntryCoversTheTitleWithTheMiniGames) {
    open();
    engine::Scene* title = runningScene();
    app().tapNode(find("Img_MiniGame"));
    app().advance(0.3f);
    EXPECT_NE(runningScene(), title);
}

TEST_F(Title, PassersByAreTheFourRolesInTurn) {
    open();
    // Opening the title has already added the first walker, so the loop adds four more and the
    // fifth is role 0 again.
    std::vector<int> roles = {newestWalker()->_role->ID};
    for (int k = 1; k < 5; ++k) {
        home->createPlayer(0);
        roles.push_back(newestWalker()->_role->ID);
    }
    EXPECT_EQ(roles, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(newestWalker()->getLocalZOrder(), 4);
    // A new one every 8 s.
    app().advance(HomeForm::kPlayerInterval + 0.1f);
    // Five walkers came from the calls above and the sixth from the timer.
    EXPECT_EQ(home->getPlayerCount(), 6);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Title, WalkersThatDoNotEnterLeaveAtTheFarSideAndAreRemoved) {
    open();
    const float width = engine::Director::getInstance()->getWinSize().width;
    // A second draw ending in 0 to 5 keeps the walker outside the shop; a third ending in 0 to 4
    // makes it stop on the way.
    const struct {
        const char* name;
        std::function<bool(int, int, int)> draws;
    } cases[] = {
        {"passing", [](int, int r2, int r3) { return r2 % 10 <= 5 && r3 % 10 > 4; }},
        {"stopping", [](int, int r2, int r3) { return r2 % 10 <= 5 && r3 % 10 <= 4; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned seed = seedWhere(c.draws);
        // Seeded once to read the first draw and again so that createPlayer gets the same one. An
        // odd draw such as 7 means a start at width + 100, a scale of 1 and an end at -100; an
        // even one is the mirror image.
        std::srand(seed);
        const int r1 = std::rand();
        std::srand(seed);
        home->createPlayer(0);
        // The counted reference lets the final position be read after the walker has been removed.
        const engine::RefPtr<RoleArmature> walker(newestWalker());
        const float startX = walker->getPositionX();
        const float endX = r1 % 2 == 1 ? -100 : width + 100;
        EXPECT_FLOAT_EQ(startX, r1 % 2 == 1 ? width + 100 : -100);
        EXPECT_FLOAT_EQ(walker->getScaleX(), r1 % 2 == 1 ? 1 : -1);
        ASSERT_TRUE(app().stepUntil([&] { return walker->getParent() == nullptr; }, 20));
        EXPECT_FLOAT_EQ(walker->getPositionX(), endX);
    }
}

TEST_F(Title, AWalkerEnteringTheShopGoesBehindTheFrontThroughTheDoor) {
    open();
    // Any second draw ending in 6 to 9 sends the walker into the shop.
    const unsigned seed = seedWhere([](int, int r2, int) { return r2 % 10 > 5; });
    std::srand(seed);
    home->createPlayer(0);
    const engine::RefPtr<RoleArmature> walker(newestWalker());
    const engine::Vec2 road = find("Image_Road")->getPosition();
    const engine::Vec2 door = find("Image_Road1")->getPosition();
    EXPECT_FLOAT_EQ(walker->getPositionY(), road.y - 100);
    // The change of parent from the scenery layer to the background is what puts the walker behind
    // the shop front.
    ASSERT_TRUE(app().stepUntil([&] { return walker->getParent() == home->getBackground(); }, 20));
    EXPECT_FLOAT_EQ(walker->getPositionX(), road.x);
    EXPECT_EQ(home->getDoor()->getCurrentAnimationName(), "door_open");
    // The walk from the road to the door takes about a second, and the door is closing by the end
    // of it.
    app().advance(1.05f);
    EXPECT_EQ(walker->getPosition(), door);
    EXPECT_EQ(home->getDoor()->getCurrentAnimationName(), "door_close");
    ASSERT_TRUE(app().stepUntil([&] { return walker->getParent() == nullptr; }, 1.1f));
}

TEST_F(Title, APasserByWithoutARoleIsLeftOutAndTheNextOneComes) {
    rapidjson::Document withoutFirst;
    // Works on a copy, so the shared configuration keeps its first role.
    withoutFirst.CopyFrom(*ConfigDataCenter::getInstance()->roles(), withoutFirst.GetAllocator());
    withoutFirst.Erase(withoutFirst.Begin());
    RoleList::getInstance()->initItemList(&withoutFirst);
    open();
    // The count goes up even though no figure was made, so the next call moves on to role 1 and
    // does not try the missing one again.
    EXPECT_EQ(home->getPlayerCount(), 1);
    EXPECT_EQ(newestWalker(), nullptr);
    home->createPlayer(0);
    ASSERT_NE(newestWalker(), nullptr);
    EXPECT_EQ(newestWalker()->_role->ID, 1);
}

} // namespace
