/*
 * Plays a mini-game from a screen, leaves it with a chosen result and checks what the player finds
 * on coming back: the coins, the reward pop-up, the callback and the running scene. The fixture's
 * helpers open the title screen and do the round trip, and each test then moves the clock itself,
 * because the delay between coming back and being rewarded is part of what is checked. The last
 * test looks from the other side, at what the mini-game module asks of the sound settings and of a
 * recording host.
 */
#include <array>

#include "Hall/HomeForm.h"
#include "MenuBarFixture.h"
#include "MiniGames/MiniGTools.h"
#include "UI/BuySuccessForm.h"
#include "UI/Form.h"
#include "UI/NavMenuForm.h"
#include "engine/scene/Scene.h"

namespace {

// A host with a native ad ready, recording where it is asked to show it.
class AdHost : public ScriptedHost {
public:
    bool hasNaiveAd() override { return true; }
    void showNativeAd(int x, int y, int width, int height) override {
        shown.push_back({x, y, width, height});
    }
    std::vector<std::array<int, 4>> shown;
};

class MiniGameEntry : public MenuBarTest {
protected:
    // The title screen: a scene that is not a working day.
    Form* startTitle() {
        engine::Scene* title = HomeForm::scene();
        app().runScene(title);
        return childrenOf<HomeForm>(title).at(0);
    }
    void playAndLeave(Form* screen, int result) {
        // Two frames are enough for the mini-game's scene to take over, which the expectation
        // confirms. The result is handed in with no step after it, so the caller decides how far
        // the clock runs before looking.
        screen->playMiniGame(false, [this] { ++returned; });
        app().step(2);
        EXPECT_NE(app().runningScene(), screen->getParent());
        MiniGTools::getInstance()->returnGameMainScene(result);
    }

    int returned = 0;
};

TEST_F(MiniGameEntry, AWinPaysFiftyCoinsAndShowsTheRewardBackOnTheScreenThatOpenedIt) {
    const struct {
        const char* where;
        bool day;
    } cases[] = {{"working day", true}, {"title screen", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        setCoins(100);
        // Both cases share one fixture object, so the counter has to start from zero again or the
        // second case would see 2.
        returned = 0;
        Form* screen = c.day ? startDay()->getCurrentForm() : startTitle();
        engine::Scene* home = app().runningScene();
        playAndLeave(screen, MINI_RESULT_WON);
        // The coins are paid inside the return call itself, before any frame has run: 100 + 50 =
        // 150.
        EXPECT_EQ(coins(), 150);
        // The opening scene is back after 0.05 s but the reward is not up yet; at 0.15 s in all it
        // is. The delay has to end between these two looks.
        app().advance(0.05f);
        EXPECT_EQ(app().runningScene(), home);
        EXPECT_TRUE(onScene<BuySuccessForm>().empty());
        app().advance(0.1f);
        ASSERT_EQ(onScene<BuySuccessForm>().size(), 1u);
        EXPECT_EQ(onScene<BuySuccessForm>()[0]->getLocalZOrder(), 10);
        EXPECT_EQ(returned, 1);

        // Counting starts only once the reward is up, so the single post seen below comes from
        // closing it.
        PostCounter refreshed(ENotify_RefreshCoin);
        app().tapNode(find(onScene<BuySuccessForm>()[0], "Panel_BuySuccess"));
        app().advance(0.2f);
        EXPECT_EQ(refreshed.count, 1);
        EXPECT_TRUE(onScene<BuySuccessForm>().empty());
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MiniGameEntry, TheRewardOnTheTitleTakesTheTapMeantForTheMiniGameIcon) {
    Form* screen = startTitle();
    engine::Scene* title = app().runningScene();
    playAndLeave(screen, MINI_RESULT_WON);
    app().advance(0.2f);
    ASSERT_EQ(onScene<BuySuccessForm>().size(), 1u);
    // The tap is aimed at the icon's place while the reward lies over it. Had it reached the icon,
    // another scene would be running after the second that follows.
    app().tapNode(find(screen, "Img_MiniGame"));
    app().advance(1.0f);
    EXPECT_TRUE(onScene<BuySuccessForm>().empty());
    EXPECT_EQ(app().runningScene(), title);
}

TEST_F(MiniGameEntry, LeavingWithoutAWinPaysNothingButStillReturns) {
    for (int result : {MINI_RESULT_PLAYED, MINI_RESULT_NOT_PLAYED}) {
        setCoins(100);
        returned = 0;
        Form* screen = startTitle();
        playAndLeave(screen, result);
        app().advance(0.05f);
        EXPECT_EQ(returned, 0);
        app().advance(0.1f);
        EXPECT_EQ(returned, 1);
        EXPECT_EQ(coins(), 100);
        EXPECT_TRUE(onScene<BuySuccessForm>().empty());
    }
}

TEST_F(MiniGameEntry, TheModuleAsksTheHostForSoundAndAds) {
    auto adHost = std::make_unique<AdHost>();
    // Ownership moves to the SDK in the next line, so this plain pointer is the test's only way to
    // the recordings.
    AdHost* ads = adHost.get();
    WexSDK::getInstance()->setHost(std::move(adHost));
    Form* screen = startTitle();
    screen->playMiniGame(false, nullptr);
    MiniGTools* tools = MiniGTools::getInstance();
    SoundManage::getInstance()->setSoundOn(false);
    EXPECT_FALSE(tools->isSoundEnabled());
    SoundManage::getInstance()->setSoundOn(true);
    EXPECT_TRUE(tools->isSoundEnabled());
    EXPECT_TRUE(tools->isNativeAdLoaded());
    ads->shown.clear();
    tools->showLoadingNativeAd();
    // Half the 960 x 640 window wide, 290 high, 10 below its top.
    ASSERT_EQ(ads->shown.size(), 1u);
    // The left edge is (960 - 480) / 2 = 240, which centres the ad, and the lower edge is 640 - 10
    // - 290 = 340, counted from the bottom.
    EXPECT_EQ(ads->shown[0], (std::array<int, 4>{240, 340, 480, 290}));
    tools->returnGameMainScene(MINI_RESULT_NOT_PLAYED);
    app().step();
}

} // namespace
