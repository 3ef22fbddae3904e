#pragma once

#include <functional>
#include <vector>

#include "Entity/Customer.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Widget.h"

class Path;
class Role;
class RoleAction;

namespace engine::ui {
class ImageView;
}

enum RoleStatus {
    ROLE_STATUS_NEW = 0,
    ROLE_STATUS_WALKING = 1,
    ROLE_STATUS_IDLE = 2,
    ROLE_STATUS_AT_BAR = 3,
};

// A customer on screen: the character's skeleton with an invisible touch
// area and a speech bubble showing the ordered garment or, at the checkout,
// the shopping bag. It walks the configured paths step by step, waits with
// small fidgets, and reacts to the order's outcome.
class RoleArmature : public engine::SkeletonNode, public Customer {
public:
    using TouchCallback = engine::ui::Widget::TouchCallback;

    // The action tag of the fidget loop.
    static constexpr int kFidgetTag = 10000;
    // The path from the checkout bar out of the shop.
    static constexpr int kOutDoorPathID = 9;

    // Null when there is no role or the customer cannot be built.
    static RoleArmature* create(const Role* role);

    // The shop's cheer for a finished workshop action; needs no customer.
    static void playRandomFinishEffect();

    void setCloth(int clothID);
    int getClothID() const override { return _clothID; }
    int getClothClass() const { return _clothClass; }
    RoleStatus getRoleStatus() const { return _status; }
    engine::ui::Widget* getBody() const { return _body; }
    // Called with the customer and the touch-ended event when an idle,
    // unlocked customer is tapped.
    void setTouchCallback(TouchCallback callback) { _touchCallback = std::move(callback); }

    void startGo();
    void startGoBack();
    void startGoOutDoor();
    void doAction();
    void finishWalkInstance();

    void idleAction();
    void waitAction();
    void showDialog(int kind);
    void showCheckoutDialog();

    void acceptOrder();
    void happyAndGoOutDoor();
    void denyAndGoBack();
    void finishJobAndGotoBar();
    void playRateStarAnimation();

    // Read by the hall, the order pop-up and the payment screen; the hall
    // sets the paths before the first walk and the stars before the rating.
    const Role* _role;
    int _goPathID = -1;
    int _backPathID = -1;
    int _rateStar = 0;

protected:
    explicit RoleArmature(const Role* role);
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    bool init() override;

private:
    bool buildDialog();
    void onTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    void startWalk(int pathID);
    void runFidgetLoop();
    void fidget();
    void hideDialog();
    void addRateStarSparkle();
    void afterDelay(float seconds, std::function<void()> then);
    // Makes the action current and plays it; no record leaves the animation as it is.
    void playAction(int actionID, bool loop);
    // Plays the action once and returns to idle.
    void playActionOnce(int actionID);
    const RoleAction* findAction(int actionID) const;
    int walkingActionFor(const Path& step) const;

    const RoleAction* _curAction = nullptr;
    bool _locked = false;
    const Path* _curStep = nullptr;
    std::vector<const Path*> _pathSteps;
    int _stepIndex = 0;
    engine::ui::Widget* _body = nullptr;
    engine::ui::Widget* _dialog = nullptr;
    engine::ui::ImageView* _clothWidget = nullptr;
    TouchCallback _touchCallback;
    RoleStatus _status = ROLE_STATUS_NEW;
    int _clothClass = -1;
    int _clothID = -1;
    bool _refused = false;
    bool _canWalk = true;
    bool _leavingHappy = false;
};
