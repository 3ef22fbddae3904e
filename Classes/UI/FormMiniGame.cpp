// The way into the mini-games and the reward for a won game.
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "UI/BuySuccessForm.h"
#include "UI/Form.h"
#include "engine/action/Actions.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace {

// Added to the saved balance in the result callback of playMiniGame; the reward box itself adds
// nothing.
constexpr int kWinCoins = 50;
constexpr float kBackDelay = 0.1f;
constexpr const char* kRewardPicture = "imgs/common/ui_reward_2.png";

void showNativeAd(const engine::Rect& rect) {
    WexSDK::getInstance()->ShowNativeAdWithRect(
        static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y), static_cast<int>(rect.size.width),
        static_cast<int>(rect.size.height));
}

// The loading screen's ad: half the window wide, in its upper half.
void showLoadingNativeAd() {
    // In a 960 x 640 window the ad is 480 wide and 320 - 30 = 290 high, at x = 480 - 240 = 240 and
    // y = 640 - 290 - 10 = 340. That centres it across and leaves 10 units beyond its far edge.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float width = window.width * 0.5f;
    const float height = window.height * 0.5f - 30;
    const float x = window.width * 0.5f - window.width * 0.5f * 0.5f;
    const float y = window.height - height - 10;
    WexSDK::getInstance()->ShowNativeAdWithRect(static_cast<int>(x), static_cast<int>(y),
                                                static_cast<int>(width), static_cast<int>(height));
}

// None of the hooks captures a form, so they stay usable whatever happens to the screen that
// started the game.
void fillHostHooks(MiniGTools* tools) {
    tools->isSoundEnabledCallback = [] { return SoundManage::getInstance()->isSoundOn(); };
    tools->isNativeAdLoadedCallback = [] { return WexSDK::getInstance()->HaveNativeAd(); };
    tools->showNativeAdCallback = showNativeAd;
    tools->hideNativeAdCallback = [] { WexSDK::getInstance()->HideNativeAd(); };
    tools->showLoadingNativeAdCallback = showLoadingNativeAd;
}

// The coins are already saved when this runs. The box's callback only posts ENotify_RefreshCoin,
// on which the menu bar rereads the saved balance.
void showWinReward() {
    BuySuccessForm* reward = BuySuccessForm::create(
        kRewardPicture, 0,
        [](BuySuccessForm*) {
            engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshCoin);
        },
        1.0f);
    if (reward) {
        reward->show();
    }
}

} // namespace

// When the tools are missing, this returns with the ads hidden, no scene pushed and onReturn not
// called.
void Form::playMiniGame(bool, std::function<void()> onReturn) {
    WexSDK::getInstance()->hideBannerAD();
    WexSDK::getInstance()->HideNativeAd();
    MiniGTools* tools = MiniGTools::getInstance();
    if (!tools) {
        return;
    }
    // The hooks go in before the module's scene is made, so they are in place from its first
    // moment.
    fillHostHooks(tools);
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->stopSound();
    engine::Director::getInstance()->pushScene(MiniGame::loadMiniGame(true));
    // The callback keeps a weak handle instead of this, because the calling screen may be
    // destroyed while the game is on.
    tools->SetResultCallback([handle = weakHandle(), onReturn](int result) {
        WexSDK::getInstance()->HideNativeAd();
        // The win is paid before the form is looked up, so the coins are kept even if the calling
        // screen is gone. A balance of 120 becomes 170, and a missing entry counts as 0 and
        // becomes 50.
        if (result == MINI_RESULT_WON) {
            SaveManage* saves = SaveManage::getInstance();
            saves->setIntSave(SAVE_ID_INT_COIN, saves->getIntSave(SAVE_ID_INT_COIN, 0) + kWinCoins);
        }
        // Both wait on the calling screen, whose scene runs again once the module's is gone.
        Form* form = fromHandle(handle);
        if (!form) {
            return;
        }
        if (result == MINI_RESULT_WON) {
            form->runAction(engine::Sequence::create(engine::DelayTime::create(kBackDelay),
                                                     engine::CallFunc::create(showWinReward)));
        }
        // Runs after a win and after any other result. On a win it has the same 0.1 s delay as the
        // reward box, so it doesn't wait for the box to be closed.
        if (onReturn) {
            form->runAction(engine::Sequence::create(engine::DelayTime::create(kBackDelay),
                                                     engine::CallFunc::create(onReturn)));
        }
    });
}
