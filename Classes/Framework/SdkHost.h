#pragma once

#include <string>

// The services of the host the game runs in: the Android activity (through
// JNI) or the desktop host. One method per host call, named as the host
// names it. Every call is made on the main thread.
class SdkHost {
public:
    virtual ~SdkHost() = default;

    virtual void share() = 0;
    virtual bool checkCanSaveImg() = 0;
    // Where to write a photo; empty when there is no place.
    virtual std::string getCaptureImgPath() = 0;
    // A photo was written at the path.
    virtual void flushCameraEnviroment(const std::string& path) = 0;
    virtual void sendEmail(const std::string& path) = 0;
    virtual void showParentsMail() = 0;
    virtual void exitGame() = 0;

    virtual void showBannerAD() = 0;
    virtual void hideBannerAD() = 0;
    virtual void showInterstitialAd() = 0;
    virtual bool hasNaiveAd() = 0;
    virtual void showNativeAd(int x, int y, int width, int height) = 0;
    virtual void hideNativeAd() = 0;

    virtual bool hasVideoAd() = 0;
    // The host answers later, from any thread, with WexSDK::reportVideoResult.
    virtual void playVideo(const std::string& placement) = 0;
};
