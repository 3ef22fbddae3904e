#pragma once

#include <string>

#include "UI/Form.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

class NavMenuForm;
class UIGuideForm;

// One working day: the hall or a workshop, payment or dress-up screen at
// z-order 1, the tutorial overlay at 2, the menu bar at 3, pop-ups at 10 and
// the in-game loading overlay at 11. The hall is made once and kept.
class GameScene : public engine::Scene {
public:
    static constexpr int kStepZ = 1;
    static constexpr int kGuideZ = 2;
    static constexpr int kMenuBarZ = 3;
    static constexpr int kPopupZ = 10;
    static constexpr int kLoadingZ = 11;
    static constexpr float kNotificationDelay = 0.1f;

    static GameScene* scene();
    // The running scene when it is a working day, else null.
    static GameScene* running();

    ~GameScene() override;
    bool init() override;

    // Shows the step screen of that window id with its menu bar mode, ad
    // panel, interstitial and banner. Ids that have no step screen change nothing.
    void showWinForm(int id);
    void addPopLayer(engine::Node* layer, int z);
    // Posts the notification 0.1 s later, after the screens added meanwhile have entered.
    void delaySendNotification(const std::string& name);

    void startGuide(const engine::Vec2& from, const engine::Vec2& to);
    // Stops the slide hand only (the overlay's hideTrack).
    void hideGuide();
    void showCircleGuide(const engine::Vec2& point);
    void hideCircleGuide();

    UIGuideForm* getGuideForm() const { return _guideForm; }
    // Null while the game has no menu bar.
    NavMenuForm* getNavForm() const { return _navForm; }
    Form* getCurrentForm() const { return _currentForm; }
    int getCurrentWindowID() const { return _currentWindowID; }
    Form* getHallForm() const { return _hallForm.get(); }

protected:
    GameScene() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    void removeCurrentForm();
    void applyMenuBar(int id, int adPanelMode);

    int _currentWindowID = -1;
    engine::RefPtr<Form> _hallForm;
    Form* _currentForm = nullptr;
    UIGuideForm* _guideForm = nullptr;
    NavMenuForm* _navForm = nullptr;
    std::string _notificationName;
};
