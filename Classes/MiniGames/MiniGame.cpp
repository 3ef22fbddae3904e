/*
 * Shows the list of mini games and handles the ways out of it: a tap on a game replaces the scene
 * with its preview, while the close button and the Back key leave the module. The stored
 * kHasRunMiniGame flag decides which result the host gets, and loadMiniGame clears it when the
 * host opens the module. The ways out share _done, so only the first one taken has an effect.
 */
#include "MiniGames/MiniGame.h"

#include <string>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/base/RefPtr.h"
#include "engine/event/Event.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

namespace {
constexpr const char* kHasRunMiniGame = "HAS_RUN_MINIGAME";
constexpr float kItemScale = 1.1f;
} // namespace

Scene* MiniGame::loadMiniGame(bool fromHost) {
    // Only an entry from the host starts a new visit. Other callers keep the flag, so a game
    // started earlier in the visit still counts when the list is left.
    if (fromHost) {
        UserDefault::getInstance()->setBoolForKey(kHasRunMiniGame, false);
        UserDefault::getInstance()->flush();
        if (MiniGTools* tools = MiniGTools::getInstance()) {
            tools->startVisit();
        }
    }
    return MiniLoadingLayer::createScene();
}

Scene* MiniGame::createScene() {
    return createMiniGameScene(create());
}

MiniGame* MiniGame::create() {
    return createObject<MiniGame>();
}

bool MiniGame::init() {
    if (!Layer::init()) {
        return false;
    }
    // A missing layout does not make init fail: the screen stays empty, but the Back key still
    // leads out.
    buildScreen();
    return true;
}

void MiniGame::onEnter() {
    Layer::onEnter();
    // Keys are heard only while this screen is entered, so it does not react to Back once another
    // scene has taken over.
    setKeyboardEnabled(true);
}

void MiniGame::onExit() {
    setKeyboardEnabled(false);
    Layer::onExit();
}

void MiniGame::buildScreen() {
    ui::Widget* root = ui::LayoutLoader::load("Minigames/Mini_UI_List.json");
    if (!root) {
        return;
    }
    addChild(root);
    mini_layout::stretchToWindow(ui::findWidgetByName(root, "Image_Bg"));
    ui::Widget* top = ui::findWidgetByName(root, "Panel_Top");
    mini_layout::moveToTop(top);
    // The list gets the window height less this bar; without the bar it takes the full height.
    const float topHeight = top ? top->getContentSize().height : 0;
    if (ui::Widget* close = ui::findWidgetByName(root, "Button_Close")) {
        mini_layout::moveToRightCorner(close);
        close->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { onQuitMiniGameClick(sender, type); });
    }
    mini_layout::placeTopBar(ui::findWidgetByName(root, "Image_Bar"));

    auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByName(root, "ListView_Items"));
    if (!list) {
        return;
    }
    const Size window = Director::getInstance()->getWinSize();
    list->setContentSize(Size(window.width, window.height - topHeight));
    // The reference keeps the template alive once it is out of the list. Its clone becomes the
    // only row added here, and the template is let go when this method ends.
    RefPtr<ui::Widget> templateRow(ui::findWidgetByName(list, "Panel_Row"));
    if (!templateRow) {
        return;
    }
    templateRow->removeFromParentAndCleanup(false);
    ui::Widget* row = templateRow->clone();
    list->pushBackCustomItem(row);
    fillRow(row);
}

void MiniGame::fillRow(ui::Widget* row) {
    const float window = Director::getInstance()->getWinSize().width;
    // These are fractions of the window width, one per game. If kMiniGameCount grew without a new
    // entry, the extra item would get 0 and sit at the left edge.
    const float xs[kMiniGameCount] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < kMiniGameCount; ++i) {
        // Widget names count from 1, while the table and the tag count from 0: "Item_1" has tag 0.
        // The tag is what onListItemClick passes to the preview.
        auto* item = dynamic_cast<ui::ImageView*>(ui::findWidgetByName(row, "Item_" + std::to_string(i + 1)));
        if (!item) {
            continue;
        }
        item->loadTexture(miniGameInfos[i].listIcon, ui::TextureResType::Local);
        item->setPositionX(window * xs[i]);
        item->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { onListItemClick(sender, type); });
        item->setTag(i);
    }
}

void MiniGame::onQuitMiniGameClick(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || _done) {
        return;
    }
    MiniGTools::getInstance()->playEffect(MUSIC_BUTTON);
    MiniGTools::delayEnableWidget(dynamic_cast<ui::Widget*>(sender));
    leaveModule();
}

void MiniGame::onKeyReleased(KeyCode code, Event* event) {
    if (code != KeyCode::Back) {
        return;
    }
    // Back is consumed even when the screen is already being left, so no other listener acts on
    // the same key press.
    event->stopPropagation();
    if (!_done) {
        leaveModule();
    }
}

void MiniGame::leaveModule() {
    // Set first, so that a tap or key arriving before the scene is gone cannot start a second way
    // out.
    _done = true;
    setKeyboardEnabled(false);
    // A flag that was never stored reads as false and is reported as not played.
    const bool played = UserDefault::getInstance()->getBoolForKey(kHasRunMiniGame, false);
    MiniGTools::getInstance()->returnGameMainScene(played ? MINI_RESULT_PLAYED : MINI_RESULT_NOT_PLAYED);
}

void MiniGame::onListItemClick(Ref* sender, ui::TouchEventType type) {
    auto* item = dynamic_cast<ui::Widget*>(sender);
    if (!item || _done) {
        return;
    }
    switch (type) {
    case ui::TouchEventType::Began:
        item->setScale(kItemScale);
        break;
    // Moving the finger drops the highlight but does not cancel the press; an Ended that follows
    // still opens the game.
    case ui::TouchEventType::Moved:
    case ui::TouchEventType::Canceled:
        item->setScale(1.0f);
        break;
    case ui::TouchEventType::Ended:
        // From here on further touches on any item are ignored, so two items pressed together open
        // only one preview.
        _done = true;
        MiniGTools::getInstance()->playEffect(MUSIC_BUTTON);
        item->setScale(1.0f);
        Director::getInstance()->replaceScene(MiniGamePreview::createScene(item->getTag()));
        break;
    }
}
