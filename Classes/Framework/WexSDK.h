#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Framework/SdkHost.h"
#include "Framework/Singleton.h"
#include "Framework/VideoResultQueue.h"
#include "engine/base/Ref.h"

// The game's only way to the host: ads, rewarded videos, sharing and
// e-mail, the parents' page, photo saving and leaving the game.
class WexSDK : public wex::Singleton<WexSDK, engine::Ref> {
public:
    // The one-shot that reports a failed video.
    static constexpr const char* kVideoResultKey = "videoResult";
    static constexpr float kFailedVideoDelay = 0.1f;

    // Starts on the desktop host; the Android bridge installs its own.
    WexSDK();
    ~WexSDK() override;

    // Replaces the host; requests made of the old one are forgotten.
    void setHost(std::unique_ptr<SdkHost> host);
    SdkHost& getHost() { return *_host; }

    // The text is not passed on: the host shares what it chooses.
    void share(const std::string& text);
    bool checkCanSaveImg();
    std::string getCaptureImgPath();
    void flushCapturePicture(const std::string& path);
    void shareToEmail(const std::string& path);
    void showParentsMail();
    void ExitGame();
    void showBannerAD();
    void hideBannerAD();
    void showPopAD();
    bool HaveNativeAd();
    void ShowNativeAdWithRect(int x, int y, int width, int height);
    void HideNativeAd();
    bool canPlayVideo();
    void playVideo(const std::string& placement);
    bool isIOS() const { return false; }

    // On the main thread: result of a video the game asked for. A complete
    // view posts ENotify_Finish_WatchVideo with the placement; a failed one
    // opens the failed-video message 0.1 s later.
    void videoResultCall(const std::string& placement, bool failed);

    // From any thread: the host's report (0 = watched to the end). Only the
    // copy is queued here; it is handled on the main thread at the next frame.
    static void reportVideoResult(int result, std::string placement);

    // Shows what a failed video gets: message box kind 5, no button
    // callback, z-order 100. Installed by the screens; until then the
    // failure is only logged.
    void setFailedVideoHandler(std::function<void()> handler) { _failedVideoHandler = std::move(handler); }

private:
    void deliverVideoResults();
    void showFailedVideo();

    std::unique_ptr<SdkHost> _host;
    // Placements asked for and not yet answered; a result for anything
    // else did not come from a request of ours and is dropped.
    std::multiset<std::string> _pendingVideos;
    VideoResultQueue _results;
    std::function<void()> _failedVideoHandler;
};
