/*
 * Connects the mini games with their host through optional callbacks and gathers the sound,
 * animation and number helpers they share. Sound requests pass through isSoundEnabled first, so
 * without a host callback the module stays silent. Leaving goes through returnGameMainScene, which
 * works once until startVisit opens the next visit; it frees resources, reports the result and
 * only then pops the scene.
 */
#include "MiniGames/MiniGTools.h"

#include <cstdio>
#include <new>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Widget.h"

using namespace engine;

MiniGTools* MiniGTools::getInstance() {
    // The instance is made on the first call and is not deleted here, so callbacks set on it last
    // for the whole run.
    static MiniGTools* const instance = new (std::nothrow) MiniGTools();
    return instance;
}

void MiniGTools::SetResultCallback(const std::function<void(int)>& callback) {
    _resultCallback = callback;
}

bool MiniGTools::isSoundEnabled() const {
    return isSoundEnabledCallback && isSoundEnabledCallback();
}

bool MiniGTools::isNativeAdLoaded() const {
    return isNativeAdLoadedCallback && isNativeAdLoadedCallback();
}

void MiniGTools::showNativeAd(const Node* node) const {
    if (!showNativeAdCallback || !node) {
        return;
    }
    // The bounding box is in the parent's space. Its origin is converted, while width and height
    // stay in the parent's units. A node without a parent is passed on as it is.
    Rect box = node->getBoundingBox();
    if (const Node* parent = node->getParent()) {
        box.origin = parent->convertToWorldSpace(box.origin);
    }
    showNativeAdCallback(box);
}

void MiniGTools::hideNativeAd() const {
    if (hideNativeAdCallback) {
        hideNativeAdCallback();
    }
}

void MiniGTools::showLoadingNativeAd() const {
    if (showLoadingNativeAdCallback) {
        showLoadingNativeAdCallback();
    }
}

void MiniGTools::returnGameMainScene(int result) {
    if (_leaving) {
        return;
    }
    // Set before anything else, so a callback that calls back into this method returns at once.
    _leaving = true;
    stopAllSound();
    releaseGameResources();
    // The module's scene is still alive here and holds its textures. The short delay lets it be
    // popped first, so that they count as unused when the cache is cleared.
    Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { TextureCache::getInstance()->removeUnusedTextures(); }, this, 0.02f, "schedule_clear",
        false);
    if (_resultCallback) {
        // Moved out first: the callable is emptied even if it sets a new one.
        auto callback = std::move(_resultCallback);
        _resultCallback = nullptr;
        // The host hears the result while the module's scene is still the running one; the pop
        // follows.
        callback(result);
    }
    Director::getInstance()->popScene();
}

void MiniGTools::releaseGameResources() {
    auto* frames = SpriteFrameCache::getInstance();
    auto* armatures = ArmatureDataManager::getInstance();
    frames->removeSpriteFramesFromFile("Minigames/FindCat/FindCatAni.plist");
    armatures->removeArmatureFile("Minigames/FindCat/FindCatAni.json");
    frames->removeSpriteFramesFromFile("Minigames/Fishing/Fishing.plist");
    frames->removeSpriteFramesFromFile("Minigames/HitMouse/hitmouse.plist");
    armatures->removeArmatureFile("Minigames/HitMouse/HitMouseAni.json");
}

unsigned MiniGTools::playEffect(EFFECT_MUSIC id, bool loop) {
    // The range test protects the table lookup below. The result 0 also stands for sound being
    // off, so callers can hand it to stopEffect unchecked.
    if (id < 0 || id >= kMusicDataCount || !isSoundEnabled()) {
        return 0;
    }
    const unsigned soundId =
        AudioEngine::getInstance()->playEffect(musicDatas[id].file, loop, 1.0f, 0.0f, 1.0f);
    logDebug("GTools::playEffect SoundId=%u  , key=%d", soundId, static_cast<int>(id));
    return soundId;
}

void MiniGTools::playBgMusic(EFFECT_MUSIC id, bool loop) {
    // With sound off this returns before the stop below, so music that is already playing is left
    // alone.
    if (id < 0 || id >= kMusicDataCount || !isSoundEnabled()) {
        return;
    }
    auto* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->preloadBackgroundMusic(musicDatas[id].file);
    audio->playBackgroundMusic(musicDatas[id].file, loop);
}

void MiniGTools::stopEffect(int soundId) {
    // 0 means nothing was played, and negative values serve callers as a mark for no sound.
    if (soundId > 0) {
        AudioEngine::getInstance()->stopEffect(static_cast<unsigned>(soundId));
    }
}

void MiniGTools::stopAllSound() {
    auto* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
}

void MiniGTools::preloadAllEffect() {
    auto* audio = AudioEngine::getInstance();
    for (const _MusicEffect& row : musicDatas) {
        // A flag of 1 marks music, which the player loads separately from effects. The sound
        // setting is not asked, so sounds are loaded even while muted.
        if (row.musicFlag == 1) {
            audio->preloadBackgroundMusic(row.file);
        } else {
            audio->preloadEffect(row.file);
        }
    }
}

Vec2 MiniGTools::toWorldPoint(const Node* node) {
    if (!node) {
        return {};
    }
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void MiniGTools::delayEnableWidget(ui::Widget* widget) {
    if (!widget) {
        return;
    }
    widget->setTouchEnabled(false);
    // The widget runs this action itself, which is why the callback can hold a plain pointer to
    // it.
    widget->runAction(Sequence::create(DelayTime::create(0.5f),
                                       CallFunc::create([widget] { widget->setTouchEnabled(true); })));
}

bool MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    std::vector<SpriteFrame*> frames;
    // The count is exclusive: 99 looks for 01 to 98. The first gap ends the search, so with 01, 02
    // and 04 present the animation has two frames.
    for (int i = 1; i < count; ++i) {
        char frameName[256];
        std::snprintf(frameName, sizeof frameName, "%s%02d.png", prefix.c_str(), i);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (!frame) {
            break;
        }
        frames.push_back(frame);
    }
    if (frames.empty()) {
        return false;
    }
    AnimationCache::getInstance()->addAnimation(Animation::createWithSpriteFrames(frames, 0.1f, 1), name);
    return true;
}

std::string MiniGTools::intToTime(int seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    char text[16];
    // 125 gives "2:05". Minutes wrap after 59, so 3600 shows as "0:00".
    std::snprintf(text, sizeof text, "%d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

int MiniGTools::safeMod(int value, int divisor) {
    if (divisor < 1) {
        return 0;
    }
    // In C++ the remainder takes the sign of the value: -1 % 5 is -1, which becomes 4, while 7
    // gives 2 directly.
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}
