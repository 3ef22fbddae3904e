#include "Hall/UILoadingFrom.h"

#include "Entity/ResourceManager.h"
#include "Framework/WexSDK.h"
#include "Framework/WexUtils.h"
#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

UILoadingFrom* UILoadingFrom::create() {
    return engine::createObject<UILoadingFrom>();
}

// The sheets stay: the start-up loading screen removes them, this overlay never does.
UILoadingFrom::UILoadingFrom() : Form(WINDOW_UI_LOADING) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_LOADING);
}

bool UILoadingFrom::init() {
    if (!Form::init()) {
        return false;
    }
    _layout = LoadingLayout::addTo(this);
    if (_layout.ball) {
        _layout.ball->setHomeText(wex::WexUtils::pointToString(_layout.ball->getPosition()));
    }
    if (WexSDK::getInstance()->HaveNativeAd()) {
        showNativeAd();
    }
    takeEveryTouch();
    rollBall();
    scheduleUpdate();
    return true;
}

// The step below is already running: while the overlay hides it, a touch
// must not reach its widgets or the menu bar. The listener goes with the overlay.
void UILoadingFrom::takeEveryTouch() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void UILoadingFrom::showNativeAd() {
    const float width = _winSize.width;
    const float height = _winSize.height;
    if (_layout.logo) {
        _layout.logo->setScale(kAdLogoScale);
        _layout.logo->setPositionY(height * 0.25f);
    }
    WexSDK::getInstance()->ShowNativeAdWithRect(
        static_cast<int>(width * 0.25f), static_cast<int>(height * 0.5f + 20), static_cast<int>(width * 0.5f),
        static_cast<int>(height * 0.5f - 30));
}

void UILoadingFrom::rollBall() {
    const float travel = _layout.ropeShadow ? _layout.ropeShadow->getContentSize().width : 0;
    const engine::Vec2 by{travel, 0};
    if (_layout.ballShadow) {
        _layout.ballShadow->runAction(engine::MoveBy::create(kRollSeconds, by));
    }
    // Without a ball the overlay still goes after its time.
    engine::Node* runner = this;
    engine::ActionInterval* roll = engine::DelayTime::create(kRollSeconds);
    if (_layout.ball) {
        runner = _layout.ball;
        roll = engine::MoveBy::create(kRollSeconds, by);
    }
    runner->runAction(engine::Sequence::create(roll, engine::CallFunc::create([this] { finishLoading(); })));
}

void UILoadingFrom::update(float) {
    if (!_layout.ball) {
        return;
    }
    const float width = _layout.ropeWidth();
    // A rope too narrow to measure by reads as full.
    const float home = wex::WexUtils::toPoint(_layout.ball->getHomeText()).x;
    const float percent = width < 1 ? 100 : (_layout.ball->getPositionX() - home) / width * 100;
    _layout.setPercent(percent);
}

void UILoadingFrom::finishLoading() {
    WexSDK::getInstance()->HideNativeAd();
    removeFromParentAndCleanup(true);
}
