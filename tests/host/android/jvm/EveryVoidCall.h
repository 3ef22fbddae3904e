#pragma once

#include "Framework/WexSDK.h"

// Every host operation that answers nothing, with harmless arguments.
inline void callEveryVoidOperation(WexSDK& sdk) {
    sdk.share("");
    sdk.flushCapturePicture("/x.jpg");
    sdk.shareToEmail("/x.jpg");
    sdk.showParentsMail();
    sdk.showBannerAD();
    sdk.hideBannerAD();
    sdk.showPopAD();
    sdk.ShowNativeAdWithRect(1, 2, 3, 4);
    sdk.HideNativeAd();
    sdk.playVideo("Video_Reward");
    sdk.ExitGame();
}
