/*
 * Loads the startup resources one per timer step while a bar and a ball show the progress, then
 * fades to the title screen. Each step loads one entry, redraws and either schedules the next step
 * or starts the exit, so frames can be drawn in between.
 */
#include "Hall/LoadingFrom.h"

#include "Entity/ResourceManager.h"
#include "Hall/HomeForm.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

engine::Scene* LoadingFrom::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (LoadingFrom* loading = create()) {
            scene->addChild(loading);
        }
    }
    return scene;
}

// A null argument selects the shared manager, so the constructor can use the pointer unchecked.
LoadingFrom* LoadingFrom::create(ResourceManager* resources) {
    return engine::createObject<LoadingFrom>(resources ? resources : ResourceManager::getInstance());
}

LoadingFrom::LoadingFrom(ResourceManager* resources)
    : Form(WINDOW_LOADING), _resources(resources),
      _resourceList(resources->getResourceListByScene(RES_SCENE_STARTUP)) {
    _resources->loadResourceByScene(RES_SCENE_LOADING);
}

LoadingFrom::~LoadingFrom() {
    _resources->removeResourceByScene(RES_SCENE_LOADING, true);
}

bool LoadingFrom::init() {
    if (!Form::init()) {
        return false;
    }
    _layout = LoadingLayout::addTo(this);
    // This branch also keeps loadNextResource() from reading entry 0 of an empty list and dividing
    // by zero.
    if (_resourceList.empty()) {
        // Nothing to count: the bar is full at once and the title follows.
        _progress = 1;
        showProgress();
        leaveAfterLoading();
        return true;
    }
    showProgress();
    scheduleStep(0);
    return true;
}

void LoadingFrom::scheduleStep(float delay) {
    scheduleOnce([this](float) { loadNextResource(); }, delay, kStepKey);
}

// Needs _index to be within the list. With three resources the progress goes 1/3, 2/3, 1.
void LoadingFrom::loadNextResource() {
    unschedule(kStepKey);
    _resources->loadResourceByResourceID(_resourceList[_index]->ID);
    ++_index;
    _progress = static_cast<float>(_index) / static_cast<float>(_resourceList.size());
    showProgress();
    if (_index < _resourceList.size()) {
        scheduleStep(kStepInterval);
    } else {
        leaveAfterLoading();
    }
}

void LoadingFrom::showProgress() {
    _layout.setPercent(_progress * 100);
    const float width = _layout.ropeWidth();
    for (engine::ui::Widget* node : {_layout.ball, _layout.ballShadow}) {
        if (node) {
            // Moves from the left end to the right around a centre of 0: a width of 400 gives -200
            // at the start, 0 halfway and 200 at the end.
            node->setPositionX(width * _progress - width * 0.5f);
        }
    }
}

// The pause leaves the full bar on screen for a moment.
void LoadingFrom::leaveAfterLoading() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kHomeDelay),
                                       engine::CallFunc::create([this] { goHome(); })));
}

void LoadingFrom::goHome() {
    if (engine::Scene* home = HomeForm::scene()) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, home));
    }
}
