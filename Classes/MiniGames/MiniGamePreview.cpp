/*
 * Shows the picture and title of one game and starts it on a tap. createScene() stores the index
 * before the screen enters, because buildScreen() runs from the first onEnter() and uses the index
 * to choose the row of miniGameInfos. The player leaves by the start button, to the game, or by
 * the back key, to the loading screen; _done lets only one of the two happen.
 */
#include "MiniGames/MiniGamePreview.h"

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGameLayers.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/event/Event.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

Scene* MiniGamePreview::createScene(int index) {
    MiniGamePreview* preview = create();
    if (preview) {
        preview->setGameIndex(index);
    }
    return createMiniGameScene(preview);
}

MiniGamePreview* MiniGamePreview::create() {
    return createObject<MiniGamePreview>();
}

void MiniGamePreview::onEnter() {
    Layer::onEnter();
    // Keeps a second onEnter() of the same object from loading and adding the layout again.
    if (!_built) {
        _built = true;
        buildScreen();
    }
    setKeyboardEnabled(true);
}

void MiniGamePreview::onExit() {
    setKeyboardEnabled(false);
    Layer::onExit();
}

void MiniGamePreview::buildScreen() {
    ui::Widget* root = ui::LayoutLoader::load("Minigames/Mini_UI_Select.json");
    if (!root) {
        return;
    }
    addChild(root);
    mini_layout::stretchToWindow(ui::findWidgetByName(root, "Image_Bg"));
    mini_layout::moveToTop(ui::findWidgetByName(root, "Panel_Top"));
    if (ui::Widget* start = ui::findWidgetByName(root, "Button_Start")) {
        mini_layout::moveToRightCorner(start);
        start->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { onStartGameClick(sender, type); });
    }
    mini_layout::placeTopBar(ui::findWidgetByName(root, "Image_Bar"));

    ui::Widget* preview = ui::findWidgetByName(root, "Image_Preview");
    if (preview) {
        const Size window = Director::getInstance()->getWinSize();
        preview->setPosition(window.width / 2, window.height / 2);
    }
    // An index outside the table, such as 3, keeps the images the layout came with. The check has
    // to stand before the array access below.
    if (_gameIndex < 0 || _gameIndex >= kMiniGameCount) {
        return;
    }
    const MiniGameInfo& game = miniGameInfos[_gameIndex];
    if (auto* picture = dynamic_cast<ui::ImageView*>(ui::findWidgetByName(preview, "Image_Game"))) {
        picture->loadTexture(game.previewImage, ui::TextureResType::Local);
    }
    if (auto* title = dynamic_cast<ui::ImageView*>(ui::findWidgetByName(preview, "Image_Name_Title"))) {
        title->loadTexture(game.titleImage, ui::TextureResType::Local);
    }
}

void MiniGamePreview::onStartGameClick(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || _done) {
        return;
    }
    MiniGTools::getInstance()->playEffect(MUSIC_BUTTON);
    // The game is created before _done is set, so a failed creation leaves the preview usable and
    // another tap can try again.
    Layer* game = createMiniGameLayer(_gameIndex);
    if (!game) {
        return;
    }
    _done = true;
    MiniGTools::getInstance()->preloadAllEffect();
    UserDefault::getInstance()->setBoolForKey("HAS_RUN_MINIGAME", true);
    Director::getInstance()->replaceScene(createMiniGameScene(game));
}

void MiniGamePreview::onKeyReleased(KeyCode code, Event* event) {
    if (code != KeyCode::Back) {
        return;
    }
    // Stopped before the _done check, so a second back press during the scene change does not
    // travel on either.
    event->stopPropagation();
    if (_done) {
        return;
    }
    _done = true;
    setKeyboardEnabled(false);
    Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
}
