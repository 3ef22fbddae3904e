/*
 * Drives the SDK's video path from request to notification: a test asks for a placement, a second
 * thread reports result codes, and the director's frame hands them over on the main thread. The
 * fixture's observer and failed-video handler write into members that the tests compare. Results
 * stay unseen until a frame runs, so the order is request, report, frame. The last test needs no
 * fixture and checks the desktop host's photo paths and exit request.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/DesktopSdkHost.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "TempDataFolder.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace {

// A host that only remembers the videos asked of it; results are reported by the test.
class QuietHost : public DesktopSdkHost {
public:
    // The vector belongs to the fixture and must outlive the host, since playVideo writes through
    // the pointer.
    explicit QuietHost(std::vector<std::string>* requests) : _requests(requests) {}
    void playVideo(const std::string& placement) override { _requests->push_back(placement); }

private:
    std::vector<std::string>* _requests;
};

// Serves only as the observer's identity: addObserver and removeAllObservers are given the same
// address.
struct Listener : engine::Ref {};

class VideoResults : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        sdk->setHost(std::make_unique<QuietHost>(&requests));
        sdk->setFailedVideoHandler([this] { ++failedBoxes; });
        engine::NotificationCenter::getInstance()->addObserver(
            &listener,
            [this](engine::Ref* object) {
                // A payload of another type is recorded as "<no string>", so it fails the
                // comparison instead of being dereferenced as null.
                auto* placement = dynamic_cast<engine::BoxedString*>(object);
                posted.push_back(placement != nullptr ? placement->value() : "<no string>");
                // Once false this stays false, so a single delivery on another thread is not
                // hidden by later ones.
                postedOnMainThread = postedOnMainThread && std::this_thread::get_id() == mainThread;
            },
            ENotify_Finish_WatchVideo);
    }
    // The SDK, notification centre and director are singletons that outlive the fixture, and the
    // callbacks capture this, so they are detached before the members die.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&listener);
        sdk->setFailedVideoHandler(nullptr);
        sdk->setHost(nullptr);
        engine::Director::getInstance()->reset();
    }

    // Joins before returning, so the reports are all in, in vector order, when the test runs its
    // next frame.
    static void reportFromHostThread(std::vector<std::pair<int, std::string>> results) {
        std::thread host([results] {
            for (const auto& [code, placement] : results) {
                WexSDK::reportVideoResult(code, placement);
            }
        });
        host.join();
    }
    static void frame(float dt = 1.0f / 60) { engine::Director::getInstance()->mainLoop(dt); }

    WexSDK* sdk = WexSDK::getInstance();
    std::vector<std::string> requests;
    Listener listener;
    std::vector<std::string> posted;
    bool postedOnMainThread = true;
    int failedBoxes = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace

TEST_F(VideoResults, CompleteViewIsPostedOnceOnTheMainThreadAtTheNextFrame) {
    sdk->playVideo("Video_Reward");
    EXPECT_EQ(requests, std::vector<std::string>{"Video_Reward"});
    reportFromHostThread({{0, "Video_Reward"}});
    EXPECT_TRUE(posted.empty());
    frame();
    EXPECT_EQ(posted, std::vector<std::string>{"Video_Reward"});
    EXPECT_TRUE(postedOnMainThread);
    frame();
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(failedBoxes, 0);
}

TEST_F(VideoResults, TwoResultsBeforeOneFrameAreBothDeliveredInOrder) {
    sdk->playVideo("cloth_7");
    sdk->playVideo("NaveMenu");
    // Answered in the reverse order of the requests, which shows that delivery follows the
    // reports.
    reportFromHostThread({{0, "NaveMenu"}, {0, "cloth_7"}});
    frame();
    EXPECT_EQ(posted, (std::vector<std::string>{"NaveMenu", "cloth_7"}));
}

TEST_F(VideoResults, FailedViewOpensTheMessageATenthOfASecondLaterAndPostsNothing) {
    sdk->playVideo("cloth_7");
    reportFromHostThread({{1, "cloth_7"}});
    // 0.05 s is short of the tenth; the next frame brings the sum to 0.11 s and opens the message.
    // The 1 s frame then shows that it does not repeat.
    frame(0.05f);
    EXPECT_EQ(failedBoxes, 0);
    frame(0.06f);
    EXPECT_EQ(failedBoxes, 1);
    frame(1.0f);
    EXPECT_EQ(failedBoxes, 1);
    EXPECT_TRUE(posted.empty());
}

TEST_F(VideoResults, ResultsForNothingAskedAreDropped) {
    reportFromHostThread({{0, "Video_Reward"}});
    frame();
    EXPECT_TRUE(posted.empty());

    // One request, answered twice: only the first answer counts.
    sdk->playVideo("Video_Reward");
    reportFromHostThread({{0, "Video_Reward"}, {0, "Video_Reward"}});
    frame();
    EXPECT_EQ(posted, std::vector<std::string>{"Video_Reward"});

    // The same placement asked twice may be answered twice.
    sdk->playVideo("cloth_7");
    sdk->playVideo("cloth_7");
    // Two requests take the first two answers: the success is posted, the failure uses up the
    // second request, and the third answer is dropped. So cloth_7 is posted once.
    reportFromHostThread({{0, "cloth_7"}, {1, "cloth_7"}, {0, "cloth_7"}});
    frame();
    EXPECT_EQ(posted, (std::vector<std::string>{"Video_Reward", "cloth_7"}));
}

TEST_F(VideoResults, DesktopHostGrantsTheVideoFromAnotherThread) {
    // This host answers by itself, so the test reports nothing.
    sdk->setHost(std::make_unique<DesktopSdkHost>());
    EXPECT_TRUE(sdk->canPlayVideo());
    EXPECT_FALSE(sdk->HaveNativeAd());
    sdk->playVideo("Video_Reward");
    EXPECT_TRUE(posted.empty());
    frame();
    EXPECT_EQ(posted, std::vector<std::string>{"Video_Reward"});
    EXPECT_TRUE(postedOnMainThread);
}

TEST(DesktopHost, PhotosGoToTheDataFolderAndExitEndsTheLoop) {
    TempDataFolder folder;
    // The end request lives in the director singleton, so it is cleared before the check and again
    // after exitGame.
    engine::Director::getInstance()->reset();
    DesktopSdkHost host;
    EXPECT_TRUE(host.checkCanSaveImg());
    const std::string first = host.getCaptureImgPath();
    const std::string second = host.getCaptureImgPath();
    // rfind with position 0 matches only at the start, so 0 means the path begins with the photo
    // folder.
    EXPECT_EQ(first.rfind(folder.path() + "/data/photos/", 0), 0u) << first;
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/data/photos"));

    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    host.exitGame();
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
    engine::Director::getInstance()->reset();
}
