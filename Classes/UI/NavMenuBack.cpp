// The menu bar's answer to a back request, and its tip box.
#include "Entity/Player.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/TitleSceneEntry.h"
#include "engine/action/Actions.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kLeaveMessage = 1;
constexpr int kLeaveSound = 106;
constexpr float kDressUpReturnDelay = 0.2f;

// The leave box's answer reaches the menu bar only while it is alive.
AlertDialog::Callback forMenuBar(const std::weak_ptr<Form*>& handle,
                                 std::function<void(NavMenuForm*, AlertDialogButtonEnum)> action) {
    // The downcast holds only for handles taken from a NavMenuForm, as both callers do with their
    // own weakHandle().
    return [handle, action](AlertDialogButtonEnum button) {
        if (auto* menuBar = static_cast<NavMenuForm*>(Form::fromHandle(handle))) {
            action(menuBar, button);
        }
    };
}

void showDialog(int kind, bool confirm, AlertDialog::Callback callback) {
    if (AlertDialog* dialog = AlertDialog::createDialog(kind, confirm, std::move(callback))) {
        dialog->show();
    }
}

} // namespace

// Called directly by the Back button and through ENotify_Finish_GoBackMenu by Home. The dress-up
// screen returns without asking, the hall asks before leaving for the title, and other steps ask
// before returning to the hall.
void NavMenuForm::goBackFrom(engine::Ref*) {
    GameScene* scene = dayScene();
    if (!scene) {
        return;
    }
    const int window = scene->getCurrentWindowID();
    if (window == WINDOW_ACTOR_AVATAR) {
        WexSDK::getInstance()->HideNativeAd();
        runAction(engine::Sequence::create(engine::DelayTime::create(kDressUpReturnDelay),
                                           engine::CallFunc::create([this] {
                                               // The player is reset before the hall is shown, so
                                               // the hall comes up with the cleared state.
                                               Player::getInstance()->reset();
                                               // Looked up again because another scene may be
                                               // running after the 0.2 s wait.
                                               if (GameScene* day = dayScene()) {
                                                   day->showWinForm(WINDOW_HALL);
                                               }
                                           })));
        return;
    }
    if (window == WINDOW_HALL) {
        WexSDK::getInstance()->HideNativeAd();
        showDialog(kLeaveMessage, true,
                   forMenuBar(weakHandle(), [](NavMenuForm* menuBar, AlertDialogButtonEnum button) {
                       if (button == ALERT_BUTTON_YES) {
                           menuBar->leaveToTitle();
                       }
                   }));
        return;
    }
    // Tested after the dress-up and hall branches, so _isCanBack does not hold those two back.
    // Check-out ignores the request whatever the flag says.
    if (window == WINDOW_CHECK_OUT || !_isCanBack) {
        return;
    }
    WexSDK::getInstance()->HideNativeAd();
    SoundManage::getInstance()->playSound(kLeaveSound, false, false);
    showDialog(kLeaveMessage, true,
               forMenuBar(weakHandle(), [](NavMenuForm* menuBar, AlertDialogButtonEnum button) {
                   menuBar->onGameExitAlertCallback(button);
               }));
}

// The scene is looked up at the time of the answer, since the box may have been open for a while.
// Any button but Yes leaves the step as it was.
void NavMenuForm::onGameExitAlertCallback(AlertDialogButtonEnum button) {
    GameScene* scene = dayScene();
    if (button != ALERT_BUTTON_YES || !scene) {
        return;
    }
    // The hints belong to the step being left, so both the circle and the slide hand are taken
    // down before the hall appears.
    scene->hideCircleGuide();
    scene->hideGuide();
    Player::getInstance()->reset();
    scene->showWinForm(WINDOW_HALL);
    SoundManage::getInstance()->stopAllSound();
}

void NavMenuForm::leaveToTitle() {
    if (GameScene* scene = dayScene()) {
        scene->hideCircleGuide();
        scene->hideGuide();
    }
    Player::getInstance()->reset();
    SoundManage::getInstance()->stopAllSound();
    // Comes last because it gives up the scene that owns this menu bar. If no title scene can be
    // made, the day scene stays, with the player already reset and the sounds stopped.
    if (engine::Scene* title = createTitleScene()) {
        engine::Director::getInstance()->replaceScene(title);
    }
}

// The notification's object carries the dialog kind as a BoxedInt. Null or another type shows
// nothing.
void NavMenuForm::showTipDialog(engine::Ref* object) {
    if (auto* kind = dynamic_cast<engine::BoxedInt*>(object)) {
        showDialog(kind->value(), false, nullptr);
    }
}
