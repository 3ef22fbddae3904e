/*
 * Shows the loading layout, blinks its dots from a schedule and after three seconds replaces the
 * scene with the game list. The first onEnter() builds the screen and starts both timers; the
 * final callback stops the blinking and hides the ad before the scene changes.
 */
#include "MiniGames/MiniLoadingLayer.h"

#include <string>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

Scene* MiniLoadingLayer::createScene() {
    return createMiniGameScene(create());
}

MiniLoadingLayer* MiniLoadingLayer::create() {
    return createObject<MiniLoadingLayer>();
}

void MiniLoadingLayer::onEnter() {
    Layer::onEnter();
    if (!_built) {
        _built = true;
        buildScreen();
    }
}

void MiniLoadingLayer::onExit() {
    // These raw pointers keep no dot alive, so they are dropped when the screen leaves.
    _dots.clear();
    Layer::onExit();
}

void MiniLoadingLayer::buildScreen() {
    ui::Widget* root = ui::LayoutLoader::load("Minigames/Mini_UI_Loading.json");
    if (!root) {
        return;
    }
    root->setTouchEnabled(true);
    addChild(root);
    mini_layout::stretchToWindow(ui::findWidgetByName(root, "Image_Bg"));

    const Size window = Director::getInstance()->getWinSize();
    if (ui::Widget* loading = ui::findWidgetByName(root, "Image_Loading")) {
        if (MiniGTools::getInstance()->isNativeAdLoaded()) {
            const float height = loading->getContentSize().height;
            // Makes room for the ad by moving the image down by half its height plus 50: in a
            // window 640 high, an image of 100 goes to y 220 instead of 320.
            loading->setPosition(window.width / 2, window.height / 2 - height / 2 - 50);
            MiniGTools::getInstance()->showLoadingNativeAd();
        } else {
            loading->setPosition(window.width / 2, window.height / 2);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        // A dot missing from the layout is skipped, and the others close up in the list.
        if (ui::Widget* dot = ui::findWidgetByName(root, "Image_Loading_Dot" + std::to_string(i))) {
            dot->setVisible(false);
            _dots.push_back(dot);
        }
    }
    runAction(
        Sequence::create(DelayTime::create(3.0f), CallFunc::create([this] { onFinishLoadingCallbakc(); })));
    schedule([this](float dt) { tick(dt); }, 0.2f, "loading_tick");
}

void MiniLoadingLayer::tick(float) {
    // Runs through 0, 1, 2, 3 and starts again, a cycle of 0.8 s. At _ticks 6 it is 2, so the
    // first two dots show.
    const int shown = _ticks % 4;
    for (size_t i = 0; i < _dots.size(); ++i) {
        _dots[i]->setVisible(shown > static_cast<int>(i));
    }
    ++_ticks;
}

void MiniLoadingLayer::onFinishLoadingCallbakc() {
    unschedule("loading_tick");
    MiniGTools::getInstance()->hideNativeAd();
    Director::getInstance()->replaceScene(MiniGame::createScene());
}
