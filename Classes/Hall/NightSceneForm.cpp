/*
 * Plays two skeleton animations one after the other as a scene of its own, then clears the first
 * three job records and fades to a new game scene. init() queues both animations and hangs
 * startNextDay() on the end of the second, or calls it directly when there is no second track
 * entry.
 */
#include "Hall/NightSceneForm.h"

#include <cstdio>

#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Hall/HallForm.h"
#include "UI/GameScene.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace {

constexpr int kNightSound = 36;
constexpr float kFadeSeconds = 1.0f;
// The hall clears the fourth record itself before the night.
constexpr int kRecordsCleared = 3;

} // namespace

engine::Scene* NightSceneForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        // If the form cannot be built the scene is still returned, only empty.
        if (NightSceneForm* night = createInst()) {
            scene->addChild(night);
        }
    }
    return scene;
}

NightSceneForm* NightSceneForm::createInst() {
    return engine::createObject<NightSceneForm>();
}

NightSceneForm::NightSceneForm() : Form(WINDOW_NIGHT_SCENE) {}

// Drops the two night textures from the cache by key, so they do not stay cached after the screen
// is gone.
NightSceneForm::~NightSceneForm() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey("imgs/skeleton/night/zhouyejiaoti.png");
    textures->removeTextureForKey("imgs/skeleton/night/zhouyejiaoti2.png");
    ResourceManager::getInstance()->delayClearMemory();
}

bool NightSceneForm::init() {
    if (!Form::init()) {
        return false;
    }
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->playSound(kNightSound, false, false);
    _skeleton = engine::SkeletonNode::create(kSkeletonJson, kSkeletonAtlas, 1.0f);
    if (!_skeleton) {
        return false;
    }
    _skeleton->setAnimation(0, "heizhuanbai", false);
    // Queued behind the first animation on track 0. Neither loops, so this entry completes once
    // both have played.
    engine::TrackEntry* morning = _skeleton->addAnimation(0, "baizhuanhei", false);
    _skeleton->setPosition(0, 0);
    addChild(_skeleton);
    GTools::getInstance()->layoutScale(_skeleton);
    if (morning) {
        morning->setCompleteListener([this](engine::TrackEntry*) { startNextDay(); });
    } else {
        startNextDay(); // without the morning there is nothing to wait for
    }
    return true;
}

void NightSceneForm::startNextDay() {
    // Lets the records be cleared and the scene replaced once, however often this is called.
    if (_nextDayStarted) {
        return;
    }
    _nextDayStarted = true;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Builds the keys for n = 1, 2 and 3; record 4 is left alone here.
    for (int n = 1; n <= kRecordsCleared; ++n) {
        char key[32];
        std::snprintf(key, sizeof(key), HallForm::kJobRecordKey, n);
        store->setStringForKey(key, "");
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, GameScene::scene()));
}
