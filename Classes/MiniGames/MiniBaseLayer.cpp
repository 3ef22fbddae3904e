/*
 * Runs what the game screens share: score and state, the back key, pausing, the two panels, the
 * countdown and the reward flights. A game calls setUpTopBar first, because the flights aim at the
 * labels found there, and then runCountdown, whose callback begins play. Landed stars raise _score
 * until the phase is over. Pausing silences the audio and halts this layer with its moving nodes,
 * while the panels hang on the running scene, outside the paused layer. Restart and quit pass
 * through leaveGameOnce, and quitting compares _score with the target to choose where to go.
 */
#include "MiniGames/MiniBaseLayer.h"

#include <algorithm>
#include <cstdlib>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

namespace {

// Fixed-priority listeners come before every node's; this one belongs to no
// node, so pausing the game layer does not silence the back key.
constexpr int kBackKeyPriority = -1;
// Panels are ordered among the children of the running scene, flights among those of the game
// layer, so the two values never compete.
constexpr int kPanelZOrder = 100;
constexpr int kFlightZOrder = 10;

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

// Starts at scale 0, waits, then overshoots to 1.3, dips to 0.9 and settles at 1.0: with a delay
// of 0.6 the node is at rest after 0.9 seconds. Null is accepted because callers pass in the
// result of a name search unchecked.
void popIn(Node* node, float delay) {
    if (!node) {
        return;
    }
    // Two scalings running at once would fight over the same property.
    node->stopAllActions();
    node->setScale(0);
    node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 1.3f),
                                     ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
}

// A button centred on `spot`, pulled back just enough to stay whole inside the window
// (the pause button may sit closer to the edge than a wider button can).
Vec2 insideWindow(const Node* button, Vec2 spot, const Size& window) {
    const Size size = button->getContentSize();
    const Vec2 anchor = button->getAnchorPoint();
    // The part of the button right of its anchor must still fit: in a window 1136 wide, a button
    // 100 wide with anchor 0.5 gets an x of at most 1086.
    spot.x = std::min(spot.x, window.width - size.width * (1 - anchor.x));
    spot.y = std::min(spot.y, window.height - size.height * (1 - anchor.y));
    return spot;
}

} // namespace

MiniBaseLayer::MiniBaseLayer(int gameIndex) : _gameIndex(gameIndex) {}

MiniBaseLayer::~MiniBaseLayer() {
    // The listener's callback captures this and no node owns the listener, so it has to be gone
    // before the layer is.
    listenToBackKey(false);
    _movingNodes.clear();
}

void MiniBaseLayer::onEnter() {
    Layer::onEnter();
    listenToBackKey(true);
}

void MiniBaseLayer::onExit() {
    listenToBackKey(false);
    Layer::onExit();
}

int MiniBaseLayer::getTargetScore() const {
    // An index outside the table gives a target of 0, which a score of 0 already reaches.
    return _gameIndex >= 0 && _gameIndex < kMiniGameCount ? miniGameInfos[_gameIndex].targetScore : 0;
}

Size MiniBaseLayer::windowSize() const {
    return Director::getInstance()->getWinSize();
}

// --- Back key, pause and resume -------------------------------------------

void MiniBaseLayer::listenToBackKey(bool listen) {
    // The pointer doubles as the record of being registered, so asking twice for the same thing
    // does nothing. That lets quitGame, onExit and the destructor each ask for the removal.
    if (listen == static_cast<bool>(_backKeyListener)) {
        return;
    }
    if (!listen) {
        dispatcher().removeEventListener(_backKeyListener.get());
        _backKeyListener.reset();
        return;
    }
    _backKeyListener = EventListenerKeyboard::create();
    _backKeyListener->onKeyReleased = [this](KeyCode code, Event* event) {
        if (code == KeyCode::Back) {
            // Keeps listeners that come later from reacting to the same key release.
            event->stopPropagation();
            onBackKey();
        }
    };
    dispatcher().addEventListenerWithFixedPriority(_backKeyListener.get(), kBackKeyPriority);
}

// Back quits a finished game, resumes a paused one and otherwise pauses. Once the game is being
// left the key does nothing, since the scene change may still be pending.
void MiniBaseLayer::onBackKey() {
    if (_leavingGame) {
        return;
    }
    switch (_state) {
    case kOver:
        leaveGameOnce([this] { quitGame(); });
        break;
    case kPausedState:
        resumeGame();
        break;
    default:
        showPausePanel();
        break;
    }
}

void MiniBaseLayer::pauseMiniGame() {
    // A second pause keeps the volumes saved by the first: saving the zeroed
    // ones would leave every sound silent after the resume.
    if (!_paused) {
        _paused = true;
        auto* audio = AudioEngine::getInstance();
        _savedMusicVolume = audio->getBackgroundMusicVolume();
        _savedEffectsVolume = audio->getEffectsVolume();
        audio->setBackgroundMusicVolume(0);
        audio->setEffectsVolume(0);
    }
    // This halts what the layer itself runs, such as the countdown; the moving nodes have actions
    // of their own and are paused one by one.
    pause();
    for (const auto& node : _movingNodes) {
        node->pause();
    }
    _state = kPausedState;
}

void MiniBaseLayer::resumeMiniGame() {
    // Lets the next pause save the volumes afresh.
    _paused = false;
    restoreVolumes();
    resume();
    for (const auto& node : _movingNodes) {
        node->resume();
    }
    _state = kPlaying;
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::restoreVolumes() {
    auto* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(_savedMusicVolume);
    audio->setEffectsVolume(_savedEffectsVolume);
}

void MiniBaseLayer::resumeGame() {
    resumeMiniGame();
    if (_pausePanel) {
        _pausePanel->removeFromParent();
        // The member is a plain pointer that keeps nothing alive, so it is cleared together with
        // the removal.
        _pausePanel = nullptr;
    }
}

// Does only the shared part of a restart. An override calls this first and then builds the new
// game, as MiniFindCatScene does with replaceWithScene.
void MiniBaseLayer::restartGame() {
    if (_paused) {
        // The audio engine is shared and outlives this layer, so volumes left at zero would carry
        // over into the next scene.
        restoreVolumes();
    }
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::quitGame() {
    if (_paused) {
        restoreVolumes();
    }
    MiniGTools::getInstance()->hideNativeAd();
    listenToBackKey(false);
    // Reaching the target exactly counts as a win: with a target of 20, a score of 20 returns to
    // the main scene as won, and 19 loads the mini game scene instead.
    if (_score >= getTargetScore()) {
        MiniGTools::getInstance()->returnGameMainScene(MINI_RESULT_WON);
    } else {
        Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
    }
}

// A null game leaves the current scene running.
void MiniBaseLayer::replaceWithScene(Layer* game) {
    if (game) {
        Director::getInstance()->replaceScene(createMiniGameScene(game));
    }
}

// --- Panels ----------------------------------------------------------------

ui::Widget* MiniBaseLayer::loadPanel(const std::string& file, bool adLoaded, float topGap, float bottomGap) {
    ui::Widget* panel = ui::LayoutLoader::load(file);
    if (!panel) {
        return nullptr;
    }
    const Size window = windowSize();
    // The shade is drawn 1400 x 768 from the corner; a wider window gets it to its right edge too.
    const Size shade = panel->getContentSize();
    // The larger value is taken on each axis: a 1400 x 768 panel in a 1600 x 720 window becomes
    // 1600 x 768.
    panel->setContentSize(Size(std::max(shade.width, window.width), std::max(shade.height, window.height)));
    if (ui::Widget* centre = ui::findWidgetByName(panel, "Img_Center")) {
        centre->setPosition(window.width / 2, window.height / 2);
    }
    ui::Widget* board = ui::findWidgetByName(panel, "Panel_Board");
    if (board) {
        // Keeps the board's own opacity from being passed down to its children.
        board->setCascadeOpacityEnabled(false);
    }
    // With an ad ready, the top and bottom parts move outside the board, which addPanel later
    // hands to showNativeAd. For a board 300 high and a topGap of 10 the top goes to y 310; a
    // bottom part 80 high with a bottomGap of 15 goes to y -95.
    if (adLoaded && board) {
        if (ui::Widget* top = ui::findWidgetByName(board, "Panel_Board_Top")) {
            top->setPositionY(board->getContentSize().height + topGap);
        }
        if (ui::Widget* bottom = ui::findWidgetByName(board, "Panel_Board_Bottom")) {
            bottom->setPositionY(-bottomGap - bottom->getContentSize().height);
        }
    }
    return panel;
}

void MiniBaseLayer::addPanel(ui::Widget* panel, bool adLoaded) {
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        scene->addChild(panel, kPanelZOrder);
    }
    ui::Widget* board = ui::findWidgetByName(panel, "Panel_Board");
    if (board && adLoaded) {
        // The half-second wait runs as an action of the board itself, the same node whose plain
        // pointer the callback holds.
        board->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([board] {
                                              MiniGTools::getInstance()->showNativeAd(board);
                                          })));
    }
}

void MiniBaseLayer::onPanelButton(ui::Widget* panel, const std::string& name, std::function<void()> action) {
    // A name the panel does not have is skipped, so a layout may leave a button out.
    if (ui::Widget* button = ui::findWidgetByName(panel, name)) {
        button->addTouchEventListener([action](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::Ended) {
                MiniGTools::getInstance()->playEffect(MUSIC_BUTTON);
                action();
            }
        });
    }
}

// Restart and quit replace the game's scene: a second tap or key before the
// change would replace it twice.
void MiniBaseLayer::leaveGameOnce(const std::function<void()>& leave) {
    if (!_leavingGame) {
        // Set before leave() runs and not cleared again: the game that follows is a new layer with
        // a flag of its own.
        _leavingGame = true;
        leave();
    }
}

// The two panels name their restart button differently but share the quit button's name. Both
// calls are virtual, so a game's override is what the button reaches.
void MiniBaseLayer::wireLeavingButtons(ui::Widget* panel, const std::string& restartButton) {
    onPanelButton(panel, restartButton, [this] { leaveGameOnce([this] { restartGame(); }); });
    onPanelButton(panel, "Button_Quit", [this] { leaveGameOnce([this] { quitGame(); }); });
}

void MiniBaseLayer::showPausePanel() {
    // Pausing comes before the layout is loaded. If the load fails the game is still paused with
    // no panel, and the back key resumes it.
    pauseMiniGame();
    _state = kPausedState;
    // An earlier panel is taken off first, so a second call does not stack two.
    if (_pausePanel) {
        _pausePanel->removeFromParent();
        _pausePanel = nullptr;
    }
    const bool adLoaded = MiniGTools::getInstance()->isNativeAdLoaded();
    ui::Widget* panel = loadPanel("Minigames/Mini_Game_Pause.json", adLoaded, 0, 15);
    if (!panel) {
        return;
    }
    _pausePanel = panel;
    wireLeavingButtons(panel, "Button_Restart");
    onPanelButton(panel, "Button_Close", [this] { resumeGame(); });
    ui::Widget* close = ui::findWidgetByName(panel, "Button_Close");
    if (close && close->getParent()) {
        // The stored position is in world space, so the close button appears where the pause
        // button is once the point is converted to the space of its own parent.
        const Vec2 spot = insideWindow(close, _pauseButtonPosition, windowSize());
        close->setPosition(close->getParent()->convertToNodeSpace(spot));
    }
    popIn(ui::findWidgetByName(panel, "Img_Title"), 0.2f);
    popIn(ui::findWidgetByName(panel, "Button_Restart"), 0.6f);
    popIn(ui::findWidgetByName(panel, "Button_Quit"), 0.6f);
    popIn(close, 0.8f);
    addPanel(panel, adLoaded);
}

void MiniBaseLayer::showGameOverPanel() {
    if (_gameOverPanel) {
        _gameOverPanel->removeFromParent();
        _gameOverPanel = nullptr;
    }
    // Phase and state change before anything is read from the score: stars still in flight now add
    // nothing, so the win test, the labels and a later quit agree on one number. The state also
    // turns the back key into quit, even when the panel fails to load.
    _phase = kPhaseOver;
    _state = kOver;
    refresh();
    const bool adLoaded = MiniGTools::getInstance()->isNativeAdLoaded();
    ui::Widget* panel = loadPanel("Minigames/Mini_Game_GameOver.json", adLoaded, 10, 10);
    if (!panel) {
        return;
    }
    _gameOverPanel = panel;
    const bool won = _score >= getTargetScore();
    MiniGTools::getInstance()->playEffect(won ? MUSIC_GAME_WIN : MUSIC_GAME_OVER);
    ui::Widget* successTitle = ui::findWidgetByName(panel, "Img_Success_Title");
    ui::Widget* failTitle = ui::findWidgetByName(panel, "Img_Fail_Title");
    ui::Widget* wonScore = ui::findWidgetByName(panel, "Label_Ticket_1");
    ui::Widget* lostScore = ui::findWidgetByName(panel, "Label_Ticket_2");
    // The won and lost versions of title and score are both in the layout; exactly one of each
    // pair is made visible.
    for (auto [node, shown] :
         {std::pair{successTitle, won}, {failTitle, !won}, {wonScore, won}, {lostScore, !won}}) {
        if (node) {
            node->setVisible(shown);
        }
    }
    setLabelNumber(wonScore, _score);
    setLabelNumber(lostScore, _score);
    setLabelNumber(ui::findWidgetByName(panel, "Label_Ticket_3"), getTargetScore());

    wireLeavingButtons(panel, "Button_Retry");
    ui::Widget* retry = ui::findWidgetByName(panel, "Button_Retry");
    ui::Widget* quit = ui::findWidgetByName(panel, "Button_Quit");
    ui::Widget* board = ui::findWidgetByName(panel, "Panel_Board");
    if (won) {
        if (retry) {
            retry->setVisible(false);
        }
        if (quit && board) {
            quit->setPositionX(board->getContentSize().width / 2);
        }
    }
    // The rising delays bring the parts in one after another. After a win the retry button still
    // scales but stays unseen, because scaling does not change visibility.
    popIn(won ? successTitle : failTitle, 0.2f);
    popIn(ui::findWidgetByName(panel, "Img_Board_Bg"), 0.2f);
    popIn(ui::findWidgetByName(panel, "Img_Bonus"), 0.6f);
    popIn(won ? wonScore : lostScore, 0.7f);
    popIn(ui::findWidgetByName(panel, "Img_Target"), 0.8f);
    popIn(ui::findWidgetByName(panel, "Label_Ticket_3"), 0.9f);
    popIn(retry, 1.0f);
    popIn(quit, 1.0f);
    addPanel(panel, adLoaded);
}

// --- Top bar and labels ------------------------------------------------------

void MiniBaseLayer::setUpTopBar(ui::Widget* root) {
    ui::Widget* top = ui::findWidgetByName(root, "Panel_Top");
    mini_layout::moveToTop(top);
    mini_layout::stretchToWindowWidth(ui::findWidgetByName(top, "Img_Bar_Bg"));
    _pauseButton = ui::findWidgetByName(root, "Button_Pause");
    if (_pauseButton) {
        mini_layout::moveToRightCorner(_pauseButton);
        _pauseButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::Ended) {
                MiniGTools::getInstance()->playEffect(MUSIC_BUTTON);
                showPausePanel();
            }
        });
        // Read after the move to the corner, since the pause panel puts its close button at this
        // point.
        _pauseButtonPosition = MiniGTools::toWorldPoint(_pauseButton);
    }
    setLabelNumber(ui::findWidgetByName(root, "Label_Target"), getTargetScore());
    // Kept for refresh in the games and as the landing points of stars and time icons.
    _coinLabel = ui::findWidgetByName(root, "Label_Coin");
    _timeLabel = ui::findWidgetByName(root, "Label_Time");
}

void MiniBaseLayer::movePauseButtonX(float x) {
    if (_pauseButton) {
        _pauseButton->setPositionX(x);
        // The stored point must follow the button, or the close button of the pause panel would
        // appear at the old place.
        _pauseButtonPosition = MiniGTools::toWorldPoint(_pauseButton);
    }
}

void MiniBaseLayer::setLabelText(ui::Widget* label, const std::string& text) {
    // The cast gives null for a null label and for a widget that is not a Text alike, so callers
    // need not check what a search returned.
    if (auto* textLabel = dynamic_cast<ui::Text*>(label)) {
        textLabel->setString(text);
    }
}

void MiniBaseLayer::setLabelNumber(ui::Widget* label, int number) {
    setLabelText(label, std::to_string(number));
}

void MiniBaseLayer::listenToTouches(std::function<bool(Touch*)> began) {
    auto* listener = EventListenerTouchOneByOne::create();
    // When `began` returns true the touch is claimed and kept from the listeners behind this one;
    // false lets it pass on.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [began](Touch* touch, Event*) { return began(touch); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// --- Countdown and reward flights ---------------------------------------------

void MiniBaseLayer::runCountdown(EFFECT_MUSIC music, std::function<void()> started) {
    _countdown = 0;
    auto* tick = CallFunc::create([this, music] { showCountdownPicture(_countdown, music); });
    auto* after = CallFunc::create([this, started] {
        if (++_countdown == 4 && started) {
            started();
        }
    });
    runAction(Repeat::create(Sequence::create(tick, DelayTime::create(0.6f), after), 4));
}

void MiniBaseLayer::showCountdownPicture(int tick, EFFECT_MUSIC music) {
    static const char* const pictures[] = {
        "Minigames/Common/countdown_03.png", "Minigames/Common/countdown_02.png",
        "Minigames/Common/countdown_01.png", "Minigames/Common/countdown_go.png"};
    // Guards the index into the four pictures.
    if (tick < 0 || tick > 3) {
        return;
    }
    const Size window = windowSize();
    Sprite* picture = Sprite::create(pictures[tick]);
    picture->setPosition(window.width / 2, window.height / 2);
    picture->setScale(4);
    addChild(picture, kFlightZOrder);
    // A picture lives 1.5 seconds while the next one comes after 0.6, so the old one is still
    // fading out beneath the new.
    picture->runAction(Sequence::create(ScaleTo::create(0.5f, 1.0f), FadeOut::create(0.5f),
                                        DelayTime::create(0.5f), RemoveSelf::create()));
    MiniGTools* tools = MiniGTools::getInstance();
    if (tick == 0) {
        tools->playBgMusic(music, true);
    }
    tools->playEffect(tick < 3 ? MUSIC_COUNTDOWN_TICK : MUSIC_COUNTDOWN_GO);
}

Vec2 MiniBaseLayer::labelPointInLayer(const ui::Widget* label) const {
    // The labels belong to the loaded layout and the flights are children of this layer, so the
    // point goes through world space.
    return convertToNodeSpace(MiniGTools::toWorldPoint(label));
}

void MiniBaseLayer::flyStar(const Vec2& from, float hiddenFor, bool rewardSound) {
    Sprite* star = Sprite::create("Minigames/Common/ui_minigame_floor_stars.png");
    star->setPosition(from);
    addChild(star, kFlightZOrder);
    // The hop ends -50 to 49 sideways and 71 to 130 below the start, with a height of 70 to 129,
    // so several stars from one point spread out.
    const float dx = static_cast<float>(std::rand() % 100 - 50);
    const float dy = static_cast<float>(std::rand() % 60 - 130);
    const float height = static_cast<float>(std::rand() % 60 + 70);
    FiniteTimeAction* appear = nullptr;
    if (hiddenFor > 0) {
        star->setVisible(false);
        appear =
            Sequence::create(DelayTime::create(hiddenFor), Show::create(), CallFunc::create([rewardSound] {
                                 if (rewardSound) {
                                     MiniGTools::getInstance()->playEffect(MUSIC_REWARD);
                                 }
                             }));
    }
    // From its appearance a star hops for 0.3 seconds, rests for 0.3 and flies for 0.5, landing
    // after 1.1. The label's position is taken now, so a label moved during the flight is not
    // followed.
    star->runAction(Sequence::create(
        appear, JumpBy::create(0.3f, Vec2(dx, dy), height, 1), DelayTime::create(0.3f),
        Spawn::create(MoveTo::create(0.5f, labelPointInLayer(_coinLabel)), ScaleTo::create(0.5f, 0.2f)),
        CallFunc::create([this] { onStarLanded(); }), RemoveSelf::create()));
}

void MiniBaseLayer::onStarLanded() {
    // The score grows on landing, not when the star is earned, so a star that arrives after the
    // end is dropped.
    if (_phase == kPhaseOver) {
        return;
    }
    ++_score;
    refresh();
    MiniGTools::getInstance()->playEffect(MUSIC_STAR_LANDED);
}

// Moves like a star but without the sideways spread. The clock itself is not changed here; that is
// left to `arrived`.
void MiniBaseLayer::flyTimeIcon(const Vec2& from, const std::string& labelFrame, const Vec2& anchor,
                                float hiddenFor, std::function<void()> arrived) {
    Sprite* icon = Sprite::create("Minigames/Common/mini_ui_info_time.png");
    icon->setAnchorPoint(anchor);
    icon->setPosition(from);
    const Size size = icon->getContentSize();
    Sprite* label = Sprite::createWithSpriteFrameName(labelFrame);
    label->setAnchorPoint(Vec2(0, 0.5f));
    // Just right of the icon and centred on its height: for a 40 x 40 icon this is (44, 20). As a
    // child of the icon, the label flies and shrinks with it.
    label->setPosition(1.1f * size.width, 0.5f * size.height);
    label->setScale(0.6f);
    icon->addChild(label);
    addChild(icon, kFlightZOrder);
    const float dy = static_cast<float>(std::rand() % 60 - 130);
    const float height = static_cast<float>(std::rand() % 60 + 70);
    FiniteTimeAction* appear = nullptr;
    if (hiddenFor > 0) {
        icon->setVisible(false);
        appear = Sequence::create(DelayTime::create(hiddenFor), Show::create());
    }
    icon->runAction(Sequence::create(
        appear, JumpBy::create(0.3f, Vec2(0, dy), height, 1), DelayTime::create(0.3f),
        Spawn::create(MoveTo::create(0.5f, labelPointInLayer(_timeLabel)), ScaleTo::create(0.5f, 0.2f)),
        CallFunc::create([arrived] {
            if (arrived) {
                arrived();
            }
        }),
        RemoveSelf::create()));
}

void MiniBaseLayer::addMovingNode(Node* node) {
    if (node) {
        // The list holds a reference, so a node taken off its parent stays alive until it is
        // removed here too.
        _movingNodes.emplace_back(node);
    }
}

void MiniBaseLayer::removeMovingNode(Node* node) {
    // Erasing shifts the list, so this must not be called from inside a loop over
    // getMovingNodes().
    std::erase_if(_movingNodes, [node](const RefPtr<Node>& held) { return held.get() == node; });
}
