/*
 * Runs a scene that shows one step screen at a time beneath a tutorial overlay and a menu bar.
 * init makes the overlay, the hall and the menu bar, then goes through showWinForm like later
 * changes of screen. That method looks up the window's row, clears the guide, removes the old
 * screen, and sets up the new one with its menu bar mode and ads. The window id must be stored
 * before the menu bar mode is set, because the menu bar reads it back from the scene.
 */
#include "UI/GameScene.h"

#include "Framework/WexSDK.h"
#include "UI/GameSceneWindows.h"
#include "UI/UIGuideForm.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kLastWindowID = 23;

} // namespace

GameScene* GameScene::scene() {
    return engine::createObject<GameScene>();
}

GameScene* GameScene::running() {
    return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
}

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!Scene::init()) {
        return false;
    }
    _guideForm = UIGuideForm::create();
    if (_guideForm) {
        addChild(_guideForm, kGuideZ);
    }
    // The scene keeps its own reference to the hall, so removing it from the tree does not destroy
    // it and later visits reuse it. The row can be used unchecked because the table has one for
    // WINDOW_HALL.
    _hallForm = findStepWindow(WINDOW_HALL)->create();
    _navForm = addMenuBar(this, kMenuBarZ);
    showWinForm(WINDOW_HALL);
    return true;
}

void GameScene::showWinForm(int id) {
    // These ids are ignored silently; an id in range without a usable row is logged below. Both
    // leave the present screen alone.
    if (id == -1 || id > kLastWindowID) {
        return;
    }
    const StepWindow* window = findStepWindow(id);
    const bool isHall = id == WINDOW_HALL;
    // The hall needs its kept instance, any other window a create function.
    if (!window || (isHall ? !_hallForm : !window->create)) {
        engine::logWarning("GameScene::showWinForm: window %d has no screen", id);
        return;
    }
    if (_guideForm) {
        _guideForm->hideTrack();
        _guideForm->hideGuide();
    }
    removeCurrentForm();
    _currentWindowID = id;
    Form* form = isHall ? _hallForm.get() : window->create();
    if (!form) {
        // The step screen is never left empty: the day goes on in the hall.
        engine::logError("GameScene::showWinForm: the screen of window %d cannot be made", id);
        if (_hallForm) {
            // This goes one level deep at most: the hall branch uses the existing _hallForm, so
            // form cannot be null there.
            showWinForm(WINDOW_HALL);
        }
        return;
    }
    showMenuBarAdPanel(_navForm, window->adPanelMode);
    if (window->createOverlay) {
        // The overlay is not held in _currentForm, so removeCurrentForm does not take it away with
        // the screen.
        if (Form* overlay = window->createOverlay()) {
            addChild(overlay, kLoadingZ);
        }
    }
    _currentForm = form;
    addChild(form, kStepZ);
    showMenuBarMode(_navForm, isHall);
    if (window->interstitial) {
        form->showPopAD();
    }
    if (window->banner) {
        form->showBanner();
    } else {
        WexSDK::getInstance()->hideBannerAD();
    }
}

void GameScene::removeCurrentForm() {
    if (!_currentForm) {
        return;
    }
    Form* old = _currentForm;
    // Cleared before the removal, so code that runs while the old form leaves does not get it from
    // getCurrentForm.
    _currentForm = nullptr;
    old->removeFromParentAndCleanup(true);
}

void GameScene::addPopLayer(engine::Node* layer, int z) {
    if (layer) {
        addChild(layer, z);
    }
}

void GameScene::delaySendNotification(const std::string& name) {
    _notificationName = name;
    // Each call posts its own name: two calls close together must not post the later one twice.
    runAction(engine::Sequence::create(engine::DelayTime::create(kNotificationDelay),
                                       engine::CallFunc::create([name] {
                                           engine::NotificationCenter::getInstance()->postNotification(name);
                                       })));
}

void GameScene::startGuide(const engine::Vec2& from, const engine::Vec2& to) {
    if (_guideForm) {
        _guideForm->startTrack({from, to});
    }
}

void GameScene::hideGuide() {
    if (_guideForm) {
        _guideForm->hideTrack();
    }
}

void GameScene::showCircleGuide(const engine::Vec2& point) {
    if (_guideForm) {
        _guideForm->showCircle(point);
    }
}

void GameScene::hideCircleGuide() {
    if (_guideForm) {
        _guideForm->hideCircle();
    }
}
