// Rewarded videos and the way into the mini-games.
#include "Entity/Permission.h"
#include "Framework/GameDefines.h"
#include "Framework/WexSDK.h"
#include "UI/Form.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"

void Form::playVideo(const std::string& place) {
    // The watch-video box comes with the message box; until then the offer only records the placement.
    _videoPlace = place;
    engine::logInfo("Form::playVideo %s: no watch-video box yet", place.c_str());
}

void Form::showRewardVideo(const std::string& place) {
    _videoPlace = place;
    WexSDK::getInstance()->playVideo(place);
}

void Form::addVideoListener() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { watchVideoSuccess(object); }, ENotify_Finish_WatchVideo);
}

void Form::removeVideoListener() {
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_Finish_WatchVideo);
}

void Form::watchVideoSuccess(engine::Ref* object) {
    if (auto* place = dynamic_cast<engine::BoxedString*>(object)) {
        Permission::getInstance()->setVideoUnlock(place->value());
        finishVideoWatch(place->value());
    }
    refresh(nullptr);
}

void Form::playMiniGame(bool, std::function<void()> onReturn) {
    // The mini-game module is not in the game yet: the caller comes straight back.
    engine::logInfo("Form::playMiniGame: no mini-games yet");
    if (onReturn) {
        onReturn();
    }
}
