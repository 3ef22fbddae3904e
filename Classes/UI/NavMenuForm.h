#pragma once

#include <cstdint>

#include "UI/AlertDialog.h"
#include "UI/Form.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"

class GameScene;

namespace engine {
class SkeletonNode;
}

// The menu bar of the working day, above the step screens: the coin counter,
// the calendar, the hall menu (home and sound) or the Back button of the
// steps, the leave box, the coins flying into the counter, and the ad panel
// with the mini-game and video offers. It never takes the back key itself:
// the screens post "ENotify_Finish_GoBackMenu" and the menu bar decides.
class NavMenuForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_NavMenu.csb";
    static constexpr const char* kOfferSkeleton = "skeleton/ui/ui.json";
    static constexpr const char* kOfferAtlas = "skeleton/ui/ui.atlas";
    static constexpr const char* kNavVideoPlace = "NaveMenu";
    static constexpr const char* kRestoreAfterMiniGame = "Enum_Restore_AfterMiniGame";
    static constexpr const char* kDialogTip = "ENotify_Dialog_Tip";
    static constexpr int kOfferTag = 100;
    // The offer shows at most once in this many seconds.
    static constexpr int kOfferInterval = 40;
    static constexpr float kPollSeconds = 2.0f;

    static NavMenuForm* create();

    NavMenuForm();
    ~NavMenuForm() override;
    bool init() override;
    void onEnter() override;

    virtual bool getIsCanBack() const { return _isCanBack; }
    virtual void setIsCanBack(bool canBack) { _isCanBack = canBack; }

    // Label_Coin shows the saved coins.
    void refreshCoin(engine::Ref* object);
    // The calendar of the saved day; not Form::refresh, which stays as it is.
    using Form::refresh;
    void refresh();

    // Hall menu shown and collapsed, or the Back button of the steps.
    void showHallMenu();
    void showGameMenu();
    void showMenu();
    void hideMenu();
    void restoreDefualtStatus();
    void menuItemMoveTo(engine::Node* node, const engine::Vec2& target, bool startOpaque, bool fadeIn,
                        bool elasticOut);

    // A back request of the hall, a workshop step or the dress-up screen.
    void goBackFrom(engine::Ref* object);
    void onGameExitAlertCallback(AlertDialogButtonEnum button);
    // A message box of the posted kind (an engine::BoxedInt).
    void showTipDialog(engine::Ref* object);
    // Coins fly from a screen point into the counter, which then shows the
    // saved total; the caller saves the new total first.
    void playAddCoinAnimation(const engine::Vec2& from, int count);

    // --- Offers ----------------------------------------------------------------
    // Mode 1: at Img_AdPos2 (the hall); mode 0: at its own place (the steps).
    void showAdPanelWith(int mode);
    void hideAdPanel();
    void playAdRewardCheck();
    void playVideoAvailableCheck();

protected:
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    void createUI();
    void findMenuNodes();
    void placeMenuNodes();
    void attachMenuHandlers();
    // Press squash and click on touch-began; onRelease on touch-ended.
    static void addPressHandler(engine::ui::Widget* widget,
                                std::function<void(engine::ui::Widget*)> onRelease);
    void showSoundSwitch(bool soundOn);
    void createAdPanel();
    void attachOfferHandlers();
    // The running working day when this is its menu bar, else null.
    GameScene* dayScene() const;
    bool onTouchBegan();
    void leaveToTitle();
    void showOffer();
    void openMiniGames();
    void openVideoOffer();

    bool _isCanBack = true;
    int _expanded = 0;
    bool _busy = false;
    // Seconds since the epoch when the offer last showed.
    std::int64_t _lastOfferTime = 0;

    engine::Node* _root = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::ui::Widget* _panelGameMenu = nullptr;
    engine::ui::Widget* _panelHallMenu = nullptr;
    engine::ui::Widget* _btnOpen = nullptr;
    engine::ui::Widget* _btnClose = nullptr;
    engine::ui::Widget* _btnBack = nullptr;
    engine::ui::Widget* _btnHome = nullptr;
    engine::ui::Widget* _btnSoundOn = nullptr;
    engine::ui::Widget* _btnSoundOff = nullptr;
    engine::ui::Widget* _coinBg = nullptr;
    engine::ui::Widget* _calendar = nullptr;
    engine::ui::Widget* _calendarDay = nullptr;
    engine::ui::Widget* _labelCoin = nullptr;
    engine::ui::Widget* _adLayout = nullptr;
    engine::ui::Widget* _adBlock = nullptr;
    engine::ui::Widget* _imgMiniGame = nullptr;
    engine::ui::Widget* _imgMoreGame = nullptr;
    engine::ui::Widget* _imgGiftbox = nullptr;
    engine::ui::Widget* _imgVideoAd = nullptr;
    engine::ui::Widget* _imgVideoReward = nullptr;
};
