/*
 * Passes the game's requests to the current host and brings video results back to the main thread.
 * playVideo notes the placement and asks the host, which answers through reportVideoResult; that
 * queues the result and schedules deliverVideoResults. Delivery matches the result to a noted
 * request, then posts a notification for success or schedules the failure handler.
 */
#include "Framework/WexSDK.h"

#include "Framework/DesktopSdkHost.h"
#include "Framework/GameDefines.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

WexSDK::WexSDK() : _host(std::make_unique<DesktopSdkHost>()) {}

WexSDK::~WexSDK() {
    // The delayed failure callback captures this, so it must not remain scheduled after the object
    // is gone.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void WexSDK::setHost(std::unique_ptr<SdkHost> host) {
    _host = host ? std::move(host) : std::make_unique<DesktopSdkHost>();
    // Requests made to the old host are forgotten with it; a late answer is then dropped, unless
    // the same placement has been asked for again.
    _pendingVideos.clear();
    _results.clear();
}

void WexSDK::share(const std::string&) {
    _host->share();
}

bool WexSDK::checkCanSaveImg() {
    return _host->checkCanSaveImg();
}

std::string WexSDK::getCaptureImgPath() {
    return _host->getCaptureImgPath();
}

void WexSDK::flushCapturePicture(const std::string& path) {
    _host->flushCameraEnviroment(path);
}

void WexSDK::shareToEmail(const std::string& path) {
    _host->sendEmail(path);
}

void WexSDK::showParentsMail() {
    _host->showParentsMail();
}

void WexSDK::ExitGame() {
    _host->exitGame();
}

void WexSDK::showBannerAD() {
    _host->showBannerAD();
}

void WexSDK::hideBannerAD() {
    _host->hideBannerAD();
}

void WexSDK::showPopAD() {
    _host->showInterstitialAd();
}

bool WexSDK::HaveNativeAd() {
    return _host->hasNaiveAd();
}

void WexSDK::ShowNativeAdWithRect(int x, int y, int width, int height) {
    _host->showNativeAd(x, y, width, height);
}

void WexSDK::HideNativeAd() {
    _host->hideNativeAd();
}

bool WexSDK::canPlayVideo() {
    return _host->hasVideoAd();
}

void WexSDK::playVideo(const std::string& placement) {
    // Noted before the host is called, since the host may answer at once and a result without a
    // noted request is dropped.
    _pendingVideos.insert(placement);
    _host->playVideo(placement);
}

void WexSDK::reportVideoResult(int result, std::string placement) {
    WexSDK* sdk = getInstance();
    // Queued before delivery is scheduled, so the scheduled call can find it. _pendingVideos is
    // left to the main thread.
    sdk->_results.push({result, std::move(placement)});
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { getInstance()->deliverVideoResults(); });
}

void WexSDK::deliverVideoResults() {
    VideoResultQueue::Result result;
    // Drains the whole queue: if two results are waiting, the first call handles both and the
    // second finds nothing.
    while (_results.pop(result)) {
        const auto pending = _pendingVideos.find(result.placement);
        if (pending == _pendingVideos.end()) {
            engine::logWarning("WexSDK: dropped a video result %d for \"%s\", which was not asked for",
                               result.code, result.placement.c_str());
            continue;
        }
        // Removed before the outcome is announced, so a listener that asks for the same placement
        // again does not lose its new entry.
        _pendingVideos.erase(pending);
        // Code 0 is success; any other code counts as failed.
        videoResultCall(result.placement, result.code != 0);
    }
}

void WexSDK::videoResultCall(const std::string& placement, bool failed) {
    if (!failed) {
        engine::NotificationCenter::getInstance()->postNotification(ENotify_Finish_WatchVideo,
                                                                    engine::BoxedString::create(placement));
        return;
    }
    // Passing this as the target ties the timer to the object, which is how the destructor cancels
    // it.
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float) { showFailedVideo(); }, this,
                                                                  kFailedVideoDelay, kVideoResultKey, false);
}

void WexSDK::showFailedVideo() {
    if (_failedVideoHandler) {
        _failedVideoHandler();
    } else {
        engine::logInfo("WexSDK: the video was not watched to the end");
    }
}
