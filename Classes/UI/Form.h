#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// Every screen class of the game; the back key and the working-day scene
// act on it.
enum WINDOW_ID : int {
    WINDOW_LOADING = 0,
    WINDOW_HOME = 1,
    WINDOW_HALL = 2,
    WINDOW_NIGHT_SCENE = 3,
    WINDOW_NAV_MENU = 4,
    WINDOW_UI_GUIDE = 5,
    WINDOW_ALERT_DIALOG = 6,
    WINDOW_UNLOCK = 7,
    WINDOW_BUY_SUCCESS = 9,
    WINDOW_SEWING = 11,
    WINDOW_SELECT_CLOTH = 12,
    WINDOW_MEASUREMENT = 13,
    WINDOW_LINE = 14,
    WINDOW_IRONING = 15,
    WINDOW_DECORATION = 16,
    WINDOW_CHECK_OUT = 17,
    WINDOW_ACTOR_AVATAR = 18,
    WINDOW_STATISTICS = 19,
    WINDOW_UI_LOADING = 20,
    WINDOW_VIDEO_REWARD = 21,
    WINDOW_VIDEO_GET_GIFT = 22,
};

// Step time of Form::delayShowNode: 0.05 s, 0.1 s, 0.15 s; any other value 0.1 s.
enum FORM_SHOW_SPEED : int {
    FORM_SHOW_FAST = 0,
    FORM_SHOW_NORMAL = 1,
    FORM_SHOW_SLOW = 2,
};

// Base of every screen and pop-up: its window id, the back key, the hooks the
// rest of the game calls on any screen, and the animation and widget helpers
// every screen uses. A null node makes a helper do nothing.
class Form : public engine::Layer {
public:
    using SubWindowCallback = std::function<void(bool)>;
    using WidgetCallback = std::function<void(engine::Node*)>;

    // Tag of the child that Form::restoreAndDisableWidget removes.
    static constexpr int kRestoreRemovesTag = 1000;
    static constexpr int kClickSound = 6;
    static constexpr int kPopupSound = 46;
    // Button convention: untouchable this long after the release, the
    // action this long after it.
    static constexpr float kButtonLockSeconds = 0.5f;
    static constexpr float kButtonActionDelay = 0.2f;

    // A plain screen of that id (for a placeholder, or tests).
    static Form* create(WINDOW_ID id);

    explicit Form(WINDOW_ID id);
    ~Form() override;
    bool init() override;

    // --- Hooks the game calls on any screen, in this order ----------------
    virtual Form* getOwnerForm();
    virtual void setOwnerForm(Form* owner);
    // The picture of the finished garment; null for most screens.
    virtual engine::Node* getPictureRender();
    // "ENotify_Finish_WatchVideo" arrived: the object is the placement name.
    virtual void watchVideoSuccess(engine::Ref* object);
    virtual void finishVideoWatch(const std::string& place);
    // Re-read locks and prices.
    virtual void refresh(engine::Ref* object);
    virtual void closeForm(engine::Ref* object);

    // Back-key handling is on while the form is in the running scene.
    void onEnter() override;
    void onExit() override;
    void onKeyPressed(engine::KeyCode code, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    WINDOW_ID getWindowID() const { return _ID; }
    bool isFormKeyboardEnabled() const { return _keyboardEnabled; }
    void setSubWindowCallback(SubWindowCallback callback);
    const SubWindowCallback& getSubWindowCallback() const { return _subWindowCallback; }

    // A handle that reads null once this form is gone (for callbacks of
    // boxes and tasks that may outlive it).
    std::weak_ptr<Form*> weakHandle() const { return _self; }
    static Form* fromHandle(const std::weak_ptr<Form*>& handle);

    // --- Advertising ---------------------------------------------------------
    void hideBanner();
    void showBanner();
    // An interstitial.
    void showPopAD();

    // --- Widget lookup -------------------------------------------------------
    // The first widget of that name below root (depth-first, widget children only).
    static engine::ui::Widget* getChildWidgetByName(engine::Node* root, const std::string& name);
    static void hideSubWidgetByName(engine::Node* root, const std::string& name);
    // Hides every direct child.
    static void hideWidgetItem(engine::Node* widget);

    // --- Button convention ---------------------------------------------------
    // Press squash and click sound on touch-began; on touch-ended the button
    // is locked for 0.5 s and the action runs 0.2 s later on this form.
    void addButtonListener(engine::ui::Widget* button, std::function<void()> action);

    // --- Animation helpers ---------------------------------------------------
    // Squash 1.3 x 0.7, 0.7 x 1.3, back to 1, 0.1 s each.
    static void ButtonAction(engine::Node* node);
    // Pulse 1.2, 0.8, 1, 0.1 s each.
    static void ButtonAction2(engine::Node* node);
    // The squash, then 1 s still, forever.
    static void RepeatButtonAction(engine::Node* node);
    // 1.1 and back in 1 s each, forever.
    static void ButtonBreathAction(engine::Node* node);
    // From scale 0 after `delay`: 1.3, 0.9, 1 in steps of FORM_SHOW_SPEED;
    // then breathing if asked.
    static void delayShowNode(engine::Node* node, float delay, int speed, bool breath);
    // The dialog pops from 0 to 1.05 to `scale` (0.1 s each); sound 46.
    void showFormAction(engine::Node* root, const std::string& panelName, const std::string& dialogName,
                        float scale);
    // The dialog shrinks 0.8, 1.05, 0 (0.1 s, 0.2 s), calls back with the
    // dialog, then removes this form (removeForm) or the dialog's parent;
    // sound 46. Without the dialog nothing is animated or removed.
    void closeFormAction(engine::Node* root, bool removeForm, const std::string& panelName,
                         const std::string& dialogName, WidgetCallback callback = nullptr);
    // Horizontal elastic opening: scale X from 0 to 1.1, 0.9, 1 (0.1 s each).
    static void elasticPanelAction(engine::Node* node, std::function<void()> callback = nullptr);

    // --- Widget helpers ------------------------------------------------------
    // Runs the callback after `delay` as an action on the node; a widget is
    // untouchable meanwhile and touchable again right before the callback.
    static void delayExecute(engine::Node* node, float delay, std::function<void()> callback);
    static void delayEnableWidget(engine::ui::Widget* widget, float delay);
    // Back to the point in the node's home text, at once (t <= 0) or in t seconds.
    static void restoreWidgetPosition(engine::Node* node, float t);
    // Untouchable at once; back home (next frame, or in t seconds), then
    // touchable, visible, opaque and without its child of tag 1000.
    static void restoreAndDisableWidget(engine::ui::Widget* widget, float t);
    static void addParticleOnWidget(const std::string& file, engine::Node* widget);
    static void addParticleOnNode(const std::string& file, engine::Node* node, const engine::Vec2& position,
                                  int z);

    // --- Rewarded video and mini-game entry ------------------------------------
    // Opens the watch-video box; Video plays the video for `place`.
    void playVideo(const std::string& place);
    void showRewardVideo(const std::string& place);
    void addVideoListener();
    void removeVideoListener();
    void playMiniGame(bool adOnLeave, std::function<void()> onReturn);

protected:
    Form* _ownerForm = nullptr;
    WINDOW_ID _ID;
    engine::Size _winSize;
    std::string _videoPlace;
    // Whether entering and leaving the running scene switches the back key on and off.
    bool _keyboardEnabled = true;
    SubWindowCallback _subWindowCallback;

private:
    void handleBackKey();

    std::shared_ptr<Form*> _self;
};
