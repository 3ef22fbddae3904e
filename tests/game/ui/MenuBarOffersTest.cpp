/*
 * Checks the ad panel of the menu bar: the mini-game offer that a poll brings up, the icon that
 * watches for a video, and the forms that lead from a watched video to paid coins. The tests play
 * the ad host themselves, switching its supply with videoReady and reporting each result by hand.
 * They also control two clocks: advance() moves game time and the machine clock together, while
 * clockStart shifts the machine clock alone.
 */
#include "MenuBarFixture.h"
#include "MiniGames/MiniGTools.h"
#include "UI/AlertDialog.h"
#include "UI/NavMenuForm.h"
#include "UI/VideoGetGiftForm.h"
#include "UI/VideoRewardForm.h"
#include "engine/anim/SkeletonNode.h"

namespace {

class MenuBarOffers : public MenuBarTest {
protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        day = startDay();
        menuBar = day->getNavForm();
    }

    engine::ui::Widget* block() { return find(menuBar, "Panel_AdBlock"); }
    // Looked up afresh on each call, because a later offer is a new node; null while there is
    // none.
    engine::Node* offer() { return block()->getChildByTag(NavMenuForm::kOfferTag); }
    // Waits for the video icon to find a video and opens the video offer.
    VideoRewardForm* openVideoOffer() {
        app().tapNode(find(menuBar, "Img_VideoAd"));
        // Longer than the roughly two seconds between polls, so at least one poll sees the video.
        app().advance(2.5f);
        app().tapNode(find(menuBar, "Img_VideoReward"));
        app().advance(0.3f);
        std::vector<VideoRewardForm*> offers = onScene<VideoRewardForm>();
        // Gives null instead of failing here, so callers have to assert the result before they use
        // it.
        if (offers.empty()) {
            return nullptr;
        }
        app().advance(1.0f);
        return offers[0];
    }
    void watchTheOfferedVideo(VideoRewardForm* offerForm, int result) {
        app().tapNode(find(offerForm, "Btn_Video"));
        app().advance(0.3f);
        // The scripted host only records requests, so the result has to be reported here, under
        // the place the offer asked for. In these tests 0 is a completed video and 1 one that did
        // not complete.
        WexSDK::reportVideoResult(result, VideoRewardForm::kVideoPlace);
        app().step();
    }

    GameScene* day = nullptr;
    NavMenuForm* menuBar = nullptr;
};

TEST_F(MenuBarOffers, TheMiniGameOfferPopsUpOnTheFirstPollAndIsTappableFromItsEvent) {
    EXPECT_FALSE(block()->isVisible());
    // Just past the first poll at about two seconds.
    app().advance(2.05f);
    ASSERT_TRUE(block()->isVisible());
    auto* skeleton = dynamic_cast<engine::SkeletonNode*>(offer());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getCurrentAnimationName(), "xiaoyouxi_chuxian");
    // The offer is visible before it can be touched: an early tap does nothing, and an event of
    // the appearing animation switches touch on within the next 0.8 s.
    EXPECT_FALSE(block()->isTouchEnabled());
    app().tapNode(block());
    app().advance(0.3f);
    EXPECT_EQ(app().runningScene(), day);

    app().advance(0.5f);
    EXPECT_TRUE(block()->isTouchEnabled());
    // Created after the day has started, so it counts just the posts caused by the trip to the
    // mini game and back.
    PostCounter restored(NavMenuForm::kRestoreAfterMiniGame);
    app().tapNode(block());
    app().advance(0.3f);
    EXPECT_NE(app().runningScene(), day);
    EXPECT_FALSE(block()->isVisible());
    EXPECT_FALSE(block()->isTouchEnabled());

    sounds.clear();
    MiniGTools::getInstance()->returnGameMainScene(MINI_RESULT_NOT_PLAYED);
    app().advance(0.2f);
    EXPECT_EQ(app().runningScene(), day);
    EXPECT_EQ(restored.count, 1);
    EXPECT_TRUE(played(5));
}

TEST_F(MenuBarOffers, TheOfferShowsAtMostOnceIn40SecondsAndKeepsPollingWhileHidden) {
    app().advance(2.05f);
    ASSERT_NE(offer(), nullptr);
    // The offer came at about 2 s, so the next is due from about 42 s. At 12 s and 32 s the block
    // is still hidden; at 44 s a poll has brought it back, even though the whole panel was hidden
    // at 32 s.
    app().advance(10);
    menuBar->showAdPanelWith(0);
    EXPECT_FALSE(block()->isVisible());
    app().advance(20);
    EXPECT_FALSE(block()->isVisible());
    menuBar->hideAdPanel();
    app().advance(12);
    EXPECT_TRUE(block()->isVisible());
    // Held, so a new offer cannot take the old one's address.
    const engine::RefPtr<engine::Node> first = offer();
    // Another 40 s on, the interval has run out again and a new node has replaced the held one.
    app().advance(40);
    EXPECT_NE(offer(), first.get());
    EXPECT_FALSE(find(menuBar, "Panel_AdLayout")->isVisible());
}

TEST_F(MenuBarOffers, AClockSetBackDoesNotHoldTheOfferBack) {
    app().advance(2.05f);
    menuBar->showAdPanelWith(1);
    // An hour back makes the time since the last offer about 2 - 3600 = -3598 s. That is less than
    // 40, yet it must not count as too soon, or the offer would stay away for an hour.
    clockStart -= 3600;
    app().advance(2.05f);
    EXPECT_TRUE(block()->isVisible());
    EXPECT_NE(offer(), nullptr);
}

TEST_F(MenuBarOffers, TheHallModePutsThePanelAtItsSecondPlaceAndTheStepsBackAtItsOwn) {
    engine::ui::Widget* panel = find(menuBar, "Panel_AdLayout");
    // In the hall the place is read from a marker widget, while the place used in the steps is a
    // fixed point.
    EXPECT_EQ(panel->getPosition(), find(menuBar, "Img_AdPos2")->getPosition());
    menuBar->showAdPanelWith(0);
    app().step();
    EXPECT_EQ(panel->getPosition(), engine::Vec2(14, 270));
}

TEST_F(MenuBarOffers, TheVideoIconWatchesUntilAVideoIsThere) {
    host->videoReady = false;
    app().tapNode(find(menuBar, "Img_VideoAd"));
    app().advance(0.3f);
    // The tap asks the host even though no video is ready; after that the icon only watches and
    // takes no touch.
    EXPECT_EQ(host->requests, std::vector<std::string>{NavMenuForm::kNavVideoPlace});
    EXPECT_FALSE(find(menuBar, "Img_VideoAd")->isTouchEnabled());
    // Several polls pass without a video, and then one poll after the supply returns is enough.
    app().advance(10);
    EXPECT_FALSE(find(menuBar, "Img_VideoReward")->isVisible());
    host->videoReady = true;
    app().advance(2.1f);
    EXPECT_TRUE(find(menuBar, "Img_VideoReward")->isVisible());
    EXPECT_FLOAT_EQ(find(menuBar, "Img_VideoAd")->getScaleX(), 1.0f);
    EXPECT_FALSE(find(menuBar, "Img_VideoAd")->isTouchEnabled());
}

TEST_F(MenuBarOffers, AWatchedVideoOpensTheGiftBoxesAndTheChosenBoxPaysOnce) {
    // A known start, so that the range checked below, 120 to 170, means a prize of 20 to 70 coins.
    setCoins(100);
    VideoRewardForm* offerForm = openVideoOffer();
    ASSERT_NE(offerForm, nullptr);
    EXPECT_FALSE(find(offerForm, "Panel_Tovel")->isVisible());
    watchTheOfferedVideo(offerForm, 0);
    EXPECT_TRUE(find(offerForm, "Panel_Tovel")->isVisible());
    EXPECT_TRUE(Permission::getInstance()->isVideoUnlock(VideoRewardForm::kVideoPlace));
    app().advance(0.15f);
    ASSERT_EQ(onScene<VideoGetGiftForm>().size(), 1u);
    VideoGetGiftForm* gift = onScene<VideoGetGiftForm>()[0];

    app().advance(1.0f);
    PostCounter refreshed(ENotify_RefreshCoin);
    app().tapNode(find(gift, "Block_3"));
    app().step();
    // A second box is tapped one frame after the first. It must neither open as the chosen one nor
    // pay, which the animation names and the single refresh below confirm.
    app().tapNode(find(gift, "Block_1"));
    auto box = [gift](int n) {
        return childrenOf<engine::SkeletonNode>(find(gift, "Block_" + std::to_string(n)))[0];
    };
    app().advance(0.1f);
    EXPECT_EQ(box(3)->getCurrentAnimationName(), "baohe03");
    EXPECT_EQ(box(1)->getCurrentAnimationName(), "baohe01");
    app().advance(1.0f);
    EXPECT_GE(coins(), 120);
    EXPECT_LE(coins(), 170);
    EXPECT_EQ(refreshed.count, 1);
    // Remembered because the other box still changes its animation and the form then closes
    // itself, and neither may pay again.
    const int paid = coins();
    app().advance(1.0f);
    EXPECT_EQ(box(1)->getCurrentAnimationName(), "baohe04");
    // The form leaves the scene by itself, so it is held to let its parent be read afterwards.
    engine::RefPtr<VideoGetGiftForm> keep(gift);
    app().advance(3.0f);
    EXPECT_EQ(gift->getParent(), nullptr);
    EXPECT_EQ(coins(), paid);

    // The offer is still open; closing it restarts the video watch.
    ASSERT_EQ(onScene<VideoRewardForm>().size(), 1u);
    app().tapNode(find(offerForm, "Btn_Close"));
    app().advance(0.6f);
    EXPECT_TRUE(onScene<VideoRewardForm>().empty());
    EXPECT_FALSE(find(menuBar, "Img_VideoReward")->isVisible());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MenuBarOffers, WithoutAVideoTheOfferSaysSoAndCloses) {
    VideoRewardForm* offerForm = openVideoOffer();
    ASSERT_NE(offerForm, nullptr);
    // The supply ends after the offer has opened, so the offer has to ask again when its button is
    // pressed.
    host->videoReady = false;
    app().tapNode(find(offerForm, "Btn_Video"));
    app().advance(0.6f);
    EXPECT_TRUE(onScene<VideoRewardForm>().empty());
    ASSERT_EQ(onScene<AlertDialog>().size(), 1u);
    EXPECT_EQ(onScene<AlertDialog>()[0]->getMsgID(), 5);
    // This one request came from the icon tap in openVideoOffer(); the button of the offer added
    // none.
    EXPECT_EQ(host->requests.size(), 1u);
    // Closed with nothing watched: the video-reward icon stays.
    EXPECT_TRUE(find(menuBar, "Img_VideoReward")->isVisible());
}

TEST_F(MenuBarOffers, AVideoThatDoesNotCompleteShowsMessageFiveOnTopAfterATenthOfASecond) {
    VideoRewardForm* offerForm = openVideoOffer();
    ASSERT_NE(offerForm, nullptr);
    watchTheOfferedVideo(offerForm, 1);
    // One frame after the report there is no box yet; it comes with the tenth of a second that
    // follows.
    EXPECT_TRUE(onScene<AlertDialog>().empty());
    app().advance(0.1f);
    ASSERT_EQ(onScene<AlertDialog>().size(), 1u);
    EXPECT_EQ(onScene<AlertDialog>()[0]->getMsgID(), 5);
    EXPECT_EQ(onScene<AlertDialog>()[0]->getLocalZOrder(), 100);
    EXPECT_FALSE(find(offerForm, "Panel_Tovel")->isVisible());
    EXPECT_TRUE(onScene<VideoGetGiftForm>().empty());
}

} // namespace
