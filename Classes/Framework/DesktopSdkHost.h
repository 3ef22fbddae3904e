#pragma once

#include "Framework/SdkHost.h"

// The desktop's host services: no ads, every rewarded video is granted, photos
// go to the data folder, leaving the game ends the main loop.
class DesktopSdkHost : public SdkHost {
public:
    void share() override;
    bool checkCanSaveImg() override { return true; }
    // A new file under "photos/" in the writable folder.
    std::string getCaptureImgPath() override;
    void flushCameraEnviroment(const std::string& path) override;
    void sendEmail(const std::string& path) override;
    void showParentsMail() override;
    void exitGame() override;

    void showBannerAD() override {}
    void hideBannerAD() override {}
    void showInterstitialAd() override {}
    bool hasNaiveAd() override { return false; }
    void showNativeAd(int, int, int, int) override {}
    void hideNativeAd() override {}

    bool hasVideoAd() override { return true; }
    // The video "plays" on a worker thread that reports it complete, as a
    // real host does; the game sees the result at the next frame.
    void playVideo(const std::string& placement) override;

private:
    int _photoCount = 0;
};
