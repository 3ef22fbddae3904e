// Rewarded videos: the watch-video box, the request and the result.
#include "Entity/Permission.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "UI/AlertDialog.h"
#include "UI/FailedVideoBox.h"
#include "UI/Form.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"

namespace {

constexpr int kNoVideoMessage = 5;

} // namespace

// The place is kept in _videoPlace because the answer comes later. The answer reads the field, so
// after two calls the later place is the one requested.
void Form::playVideo(const std::string& place) {
    _videoPlace = place;
    AlertDialog* dialog =
        AlertDialog::createWatchVideoDialog([handle = weakHandle()](AlertDialogButtonEnum button) {
            Form* form = fromHandle(handle);
            if (button != ALERT_BUTTON_VIDEO || !form) {
                return;
            }
            // Availability is checked when the player answers, not when the box opens, since it
            // can change in between.
            if (WexSDK::getInstance()->canPlayVideo()) {
                form->showRewardVideo(form->_videoPlace);
            } else if (AlertDialog* none = AlertDialog::createDialog(kNoVideoMessage, false, nullptr)) {
                none->show();
            }
        });
    if (dialog) {
        dialog->show();
    }
}

void Form::showRewardVideo(const std::string& place) {
    // Coming from the watch-video box, place refers to _videoPlace itself; std::string allows that
    // self-assignment.
    _videoPlace = place;
    installFailedVideoBox();
    WexSDK::getInstance()->playVideo(place);
}

// The observer captures a raw this, so removeVideoListener must run before the form is destroyed.
void Form::addVideoListener() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { watchVideoSuccess(object); }, ENotify_Finish_WatchVideo);
}

void Form::removeVideoListener() {
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_Finish_WatchVideo);
}

// The place comes from the notification, not from _videoPlace. The unlock is recorded first so
// that finishVideoWatch and refresh can see it. A null or differently typed object unlocks nothing
// but still refreshes.
void Form::watchVideoSuccess(engine::Ref* object) {
    if (auto* place = dynamic_cast<engine::BoxedString*>(object)) {
        Permission::getInstance()->setVideoUnlock(place->value());
        finishVideoWatch(place->value());
    }
    refresh(nullptr);
}
