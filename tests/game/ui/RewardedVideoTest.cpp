/*
 * Follows a locked item from the request for a video, through the box that offers it, to the
 * result the host reports. The tests play the host's part: once the request is recorded they
 * report 0 for a complete view or 1 for a failed one, then look at the permission, the refresh
 * counts and the box on the scene. Results are acted on in later frames, so the clock has to move
 * between a report and its checks.
 */
#include "Entity/Permission.h"
#include "MenuBarFixture.h"
#include "UI/AlertDialog.h"
#include "UI/Form.h"

namespace {

// A screen with a fabric locked for a video, as the measuring step has.
class LockedFabricScreen : public Form {
public:
    // Listening lasts exactly as long as the object: what the constructor adds the destructor
    // removes, so that no result is passed to a destroyed screen.
    LockedFabricScreen() : Form(WINDOW_MEASUREMENT) { addVideoListener(); }
    ~LockedFabricScreen() override { removeVideoListener(); }
    void refresh(engine::Ref*) override { ++refreshes; }

    int refreshes = 0;
};

// The key goes to the host and the number to the permission lookup. Both mean the same fabric, so
// they have to be changed together.
constexpr const char* kFabricKey = "MATERIAL_UNLOCK_09";
constexpr int kFabric = 9;

class RewardedVideo : public MenuBarTest {
protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        startDay();
        screen = engine::createObject<LockedFabricScreen>();
        app().runningScene()->addChild(screen, 1);
    }
    AlertDialog* box() {
        std::vector<AlertDialog*> boxes = onScene<AlertDialog>();
        // The newest box wins when there are several, and null means that none is open, which the
        // tests use to see that a box has closed.
        return boxes.empty() ? nullptr : boxes.back();
    }
    // The watch-video box of the locked fabric, answered with its Video button.
    void askForTheVideo() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        screen->playVideo(kFabricKey);
        app().advance(0.3f);
        ASSERT_NE(box(), nullptr);
        ASSERT_EQ(box()->getMsgID(), 8);
        app().tapNode(find(box(), "Btn_Video"));
        app().advance(0.4f);
    }

    LockedFabricScreen* screen = nullptr;
};

TEST_F(RewardedVideo, ACompleteViewUnlocksTheItemForTheJobAndEveryListeningScreenRefreshes) {
    auto* other = engine::createObject<LockedFabricScreen>();
    app().runningScene()->addChild(other, 1);
    ASSERT_FALSE(Permission::getInstance()->getItemPermission(kFabric, PERMISSION_MATERIAL));
    askForTheVideo();
    EXPECT_EQ(host->requests, std::vector<std::string>{kFabricKey});
    WexSDK::reportVideoResult(0, kFabricKey);
    app().step();
    EXPECT_TRUE(Permission::getInstance()->getItemPermission(kFabric, PERMISSION_MATERIAL));
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(other->refreshes, 1);
    // The unlock is not permanent: resetting the video locks takes it away again.
    Permission::getInstance()->resetVideoLocks();
    EXPECT_FALSE(Permission::getInstance()->getItemPermission(kFabric, PERMISSION_MATERIAL));
}

TEST_F(RewardedVideo, AFailedViewShowsMessageFiveOnTopATenthOfASecondLaterAndUnlocksNothing) {
    askForTheVideo();
    WexSDK::reportVideoResult(1, kFabricKey);
    app().step();
    // One frame after the failure the offer is gone and the message is not up yet, so the box
    // found after the next 0.1 s is a new one.
    EXPECT_EQ(box(), nullptr);
    app().advance(0.1f);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMsgID(), 5);
    EXPECT_EQ(box()->getLocalZOrder(), 100);
    EXPECT_FALSE(Permission::getInstance()->getItemPermission(kFabric, PERMISSION_MATERIAL));
    EXPECT_EQ(screen->refreshes, 0);
}

TEST_F(RewardedVideo, WithoutAVideoTheBoxSaysSoAndNothingIsAsked) {
    host->videoReady = false;
    askForTheVideo();
    // The helper has already seen box 8 and tapped Video, so the box found here is the one that
    // followed it.
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getMsgID(), 5);
    EXPECT_TRUE(host->requests.empty());
}

TEST_F(RewardedVideo, ClosingTheBoxAsksForNothing) {
    screen->playVideo(kFabricKey);
    app().advance(0.3f);
    app().tapNode(find(box(), "Btn_Close"));
    app().advance(0.4f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(host->requests.empty());
}

} // namespace
