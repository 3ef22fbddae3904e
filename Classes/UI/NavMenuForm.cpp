/*
 * Builds the menu bar from a layout file and keeps its coin count, calendar and fold-out hall menu
 * up to date. Construction subscribes to notifications; createUI then finds the nodes, attaches
 * the handlers and records home positions before the menu is first reset. The scene switches
 * between the hall and game panels, while touches open and close the hall menu. _expanded tells
 * whether that menu is open, and _busy keeps the Open and Close buttons from starting a second
 * animation. Coins and days are read from the save each time, so whoever changes them must save
 * before asking for a refresh.
 */
#include "UI/NavMenuForm.h"

#include <cstdio>
#include <cstdlib>

#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "UI/GameScene.h"
#include "engine/action/Actions.h"
#include "engine/base/Value.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::Node;
using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kCoinSound = 34;
// Longer than the 0.5 s item move, so the menu stays busy until the items have arrived. It also
// outlasts kMenuButtonLock: a press 0.6 s after opening reaches the handler but is ignored.
constexpr float kMenuBusySeconds = 1.0f;
constexpr float kItemMoveSeconds = 0.5f;
constexpr float kItemHomeSeconds = 0.2f;
constexpr float kMenuButtonLock = 0.5f;
const Vec2 kHomeOffset(120, 0);
const Vec2 kSoundOffset(0, -240);
constexpr const char* kCoinFrame = "ui_coin_icon.png";
// One picture each for days 0, 1 and 2. refresh indexes this array with the day, so its upper
// limit must change along with the number of entries.
constexpr const char* kDayFrames[] = {"ui_hall_1.png", "ui_hall_2.png", "ui_hall_3.png"};

// Form's restoreWidgetPosition reads this text back, so a node needs it before it can be sent
// home.
void recordHome(Node* node) {
    if (node) {
        node->setHomeText(wex::WexUtils::pointToString(node->getPosition()));
    }
}

void layoutTop(Node* node) {
    if (node) {
        GTools::getInstance()->layoutTop(node);
    }
}

void showNode(Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// Three steps of 0.1 s that end at scale 1, so the squash is over before the 0.5 s move it
// accompanies.
engine::FiniteTimeAction* squashOnce() {
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f, 0.7f),
                                    engine::ScaleTo::create(0.1f, 0.7f, 1.3f),
                                    engine::ScaleTo::create(0.1f, 1.0f, 1.0f));
}

} // namespace

NavMenuForm* NavMenuForm::create() {
    return engine::createObject<NavMenuForm>();
}

NavMenuForm::NavMenuForm() : Form(WINDOW_NAV_MENU) {
    _keyboardEnabled = false;
    auto* center = engine::NotificationCenter::getInstance();
    // The observers capture a raw this; the destructor removes them all so that no later post
    // reaches a dead menu bar.
    center->addObserver(
        this, [this](engine::Ref* object) { refreshCoin(object); }, ENotify_RefreshCoin);
    center->addObserver(
        this, [this](engine::Ref* object) { goBackFrom(object); }, ENotify_Finish_GoBackMenu);
    center->addObserver(
        this, [this](engine::Ref* object) { showTipDialog(object); }, kDialogTip);
}

NavMenuForm::~NavMenuForm() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Null when init failed before createUI made the listener.
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
    }
}

bool NavMenuForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

void NavMenuForm::onEnter() {
    Form::onEnter();
    // The day may have changed while the menu bar was off screen, so the calendar is reread on
    // entering.
    refresh();
}

void NavMenuForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (_root) {
        addChild(_root);
    }
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the step screen below still gets the ones that fold the menu
    // in.
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return onTouchBegan(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener.get(), this);
    findMenuNodes();
    attachMenuHandlers();
    placeMenuNodes();
    refreshCoin(nullptr);
    createAdPanel();
    showNode(_panelHallMenu, true);
    showNode(_panelGameMenu, false);
    // Needs the home texts from placeMenuNodes, because it moves the items to them.
    restoreDefualtStatus();
    refresh();
}

void NavMenuForm::findMenuNodes() {
    // The panels come first because the buttons are searched for inside them, while the coin and
    // calendar nodes are searched for from the root.
    _panelGameMenu = getChildWidgetByName(_root, "Panel_GameMenu");
    _panelHallMenu = getChildWidgetByName(_root, "Panel_HallMenu");
    _btnOpen = getChildWidgetByName(_panelHallMenu, "Btn_Open");
    _btnClose = getChildWidgetByName(_panelHallMenu, "Btn_Close");
    _btnBack = getChildWidgetByName(_panelGameMenu, "Btn_Back");
    _btnHome = getChildWidgetByName(_panelHallMenu, "Btn_Home");
    _btnSoundOn = getChildWidgetByName(_panelHallMenu, "Btn_SoundOn");
    _btnSoundOff = getChildWidgetByName(_panelHallMenu, "Btn_SoundOff");
    _coinBg = getChildWidgetByName(_root, "Image_CoinBg");
    _calendar = getChildWidgetByName(_root, "Img_Calendar");
    _calendarDay = getChildWidgetByName(_root, "Img_Calendar_Day");
    _labelCoin = getChildWidgetByName(_root, "Label_Coin");
}

void NavMenuForm::placeMenuNodes() {
    for (Node* node : {_btnOpen, _btnClose, _btnHome, _btnSoundOn, _btnSoundOff, _btnBack}) {
        recordHome(node);
        layoutTop(node);
    }
    // These show only while the hall menu is open; Open stays visible as the way in.
    for (Node* node : {_btnClose, _btnHome, _btnSoundOn, _btnSoundOff}) {
        showNode(node, false);
    }
    if (_coinBg) {
        GTools::getInstance()->layoutTop(_coinBg);
        GTools::getInstance()->layoutRight(_coinBg);
    }
    if (_calendar) {
        GTools::getInstance()->layoutRight(_calendar);
    }
}

void NavMenuForm::addPressHandler(Widget* widget, std::function<void(Widget*)> onRelease) {
    if (!widget) {
        return;
    }
    // The press effect and click sound come on touch down, the action only on release over the
    // widget. A cancelled touch runs no action. The sender is the widget the listener was added
    // to, which makes the cast valid.
    widget->addTouchEventListener([onRelease](engine::Ref* sender, TouchEventType type) {
        auto* pressed = static_cast<Widget*>(sender);
        if (type == TouchEventType::Began) {
            ButtonAction(pressed);
            SoundManage::getInstance()->playSound(kClickSound, false, false);
        } else if (type == TouchEventType::Ended) {
            onRelease(pressed);
        }
    });
}

void NavMenuForm::attachMenuHandlers() {
    // Open and Close act at once; the busy flag keeps them off a running animation.
    auto toggle = [this](void (NavMenuForm::*action)()) {
        return [this, action](Widget* button) {
            button->setScale(1.0f);
            if (!_busy) {
                (this->*action)();
            }
            delayEnableWidget(button, kMenuButtonLock);
        };
    };
    addPressHandler(_btnOpen, toggle(&NavMenuForm::showMenu));
    addPressHandler(_btnClose, toggle(&NavMenuForm::hideMenu));
    addPressHandler(_btnHome, [](Widget*) {
        // Goes through the notification, which this menu bar observes itself, so it ends in
        // goBackFrom just like the Back button.
        engine::NotificationCenter::getInstance()->postNotification(ENotify_Finish_GoBackMenu);
    });
    // The other items act 0.5 s after the release, as actions on the button.
    auto delayed = [](std::function<void()> action) {
        return [action](Widget* button) { delayExecute(button, kMenuButtonLock, action); };
    };
    // This button is the one shown while the sound is on, so pressing it turns the sound off and
    // brings up Btn_SoundOff in its place.
    addPressHandler(_btnSoundOn, delayed([this] {
                        SoundManage::getInstance()->setSoundOn(false);
                        showSoundSwitch(false);
                    }));
    addPressHandler(_btnSoundOff, delayed([this] {
                        // The default scene is set before the sound is switched on, so it is
                        // already in effect at that moment.
                        SoundManage::getInstance()->setDefaultScene(1);
                        SoundManage::getInstance()->setSoundOn(true);
                        showSoundSwitch(true);
                    }));
    addPressHandler(_btnBack, delayed([this] { goBackFrom(nullptr); }));
}

void NavMenuForm::showSoundSwitch(bool soundOn) {
    for (Node* item : {_btnSoundOn, _btnSoundOff}) {
        if (item) {
            // With soundOn false, Btn_SoundOn gives true == false and is hidden, while
            // Btn_SoundOff gives false == false and is shown. Opacity is set too, because
            // menuItemMoveTo has faded the hidden one out.
            const bool shown = (item == _btnSoundOn) == soundOn;
            item->setVisible(shown);
            item->setOpacity(shown ? 255 : 0);
        }
    }
}

// Gives the running day only if this is its menu bar. It is null while another scene runs, so a
// back request arriving then does nothing.
GameScene* NavMenuForm::dayScene() const {
    GameScene* scene = GameScene::running();
    return scene && scene->getNavForm() == this ? scene : nullptr;
}

// The object is ignored and the saved balance is shown, so repeated calls do no harm. A missing
// entry shows 0.
void NavMenuForm::refreshCoin(engine::Ref*) {
    if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(_labelCoin)) {
        label->setString(std::to_string(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0)));
    }
}

void NavMenuForm::refresh() {
    const int day = SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
    // Day 0 shows ui_hall_1.png and day 2 ui_hall_3.png; from day 3 the calendar is hidden. A
    // negative day keeps the picture it had.
    if (day > 2) {
        showNode(_calendar, false);
        return;
    }
    showNode(_calendar, true);
    auto* picture = dynamic_cast<engine::ui::ImageView*>(_calendarDay);
    if (picture && day >= 0) {
        picture->loadTexture(kDayFrames[day], engine::ui::TextureResType::Plist);
    }
}

// The menu always comes back folded in, even if it was open when the hall was left.
void NavMenuForm::showHallMenu() {
    showNode(_panelHallMenu, true);
    showNode(_panelGameMenu, false);
    restoreDefualtStatus();
    refresh();
}

void NavMenuForm::showGameMenu() {
    showNode(_panelHallMenu, false);
    GameScene* scene = dayScene();
    // At check-out both panels are hidden, which leaves no Back button. This relies on the scene
    // having stored the new window id before the call.
    showNode(_panelGameMenu, !(scene && scene->getCurrentWindowID() == WINDOW_CHECK_OUT));
}

// A touch anywhere folds an open hall menu in. Returning false means the listener gets no move or
// end events for that touch.
bool NavMenuForm::onTouchBegan() {
    if (_panelHallMenu && _panelHallMenu->isVisible() && _expanded == 1) {
        hideMenu();
    }
    return false;
}

void NavMenuForm::restoreDefualtStatus() {
    _expanded = 0;
    showNode(_btnOpen, true);
    showNode(_btnClose, false);
    for (Node* item : {_btnHome, _btnSoundOn, _btnSoundOff}) {
        if (!item) {
            continue;
        }
        // Running moves and fades are stopped first, or they would go on changing the item against
        // the reset. The items are hidden during the 0.2 s trip home. The busy timer runs on the
        // menu bar itself, so it is not affected.
        item->stopAllActions();
        item->setScale(1.0f);
        item->setVisible(false);
        restoreWidgetPosition(item, kItemHomeSeconds);
    }
}

void NavMenuForm::showMenu() {
    _expanded = 1;
    showNode(_btnOpen, false);
    showNode(_btnClose, true);
    _busy = true;
    // Targets are relative to the Open button: with it at (60, 600), Home goes to (180, 600) and
    // both sound buttons to (60, 360). They can share that spot because just one of them fades in.
    const Vec2 origin = _btnOpen ? _btnOpen->getPosition() : Vec2();
    const bool soundOn = SoundManage::getInstance()->isSoundOn();
    menuItemMoveTo(_btnHome, origin + kHomeOffset, false, true, true);
    menuItemMoveTo(_btnSoundOn, origin + kSoundOffset, false, soundOn, true);
    menuItemMoveTo(_btnSoundOff, origin + kSoundOffset, false, !soundOn, true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kMenuBusySeconds),
                                       engine::CallFunc::create([this] { _busy = false; })));
}

void NavMenuForm::hideMenu() {
    _expanded = 0;
    showNode(_btnOpen, true);
    showNode(_btnClose, false);
    _busy = true;
    const Vec2 origin = _btnOpen ? _btnOpen->getPosition() : Vec2();
    // The items fold back onto the Open button, where the next showMenu starts them from unless a
    // reset has sent them home.
    for (Node* item : {_btnHome, _btnSoundOn, _btnSoundOff}) {
        menuItemMoveTo(item, origin, true, false, false);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kMenuBusySeconds),
                                       engine::CallFunc::create([this] { _busy = false; })));
}

// Runs fade, eased move and squash together for 0.5 s. Opening uses the elastic ease at the end of
// the move, closing at its start.
void NavMenuForm::menuItemMoveTo(Node* node, const Vec2& target, bool startOpaque, bool fadeIn,
                                 bool elasticOut) {
    if (!node) {
        return;
    }
    node->setVisible(true);
    node->setOpacity(startOpaque ? 255 : 0);
    engine::ActionInterval* fade =
        fadeIn ? static_cast<engine::ActionInterval*>(engine::FadeIn::create(kItemMoveSeconds))
               : engine::FadeOut::create(kItemMoveSeconds);
    engine::ActionInterval* move = engine::MoveTo::create(kItemMoveSeconds, target);
    engine::ActionInterval* eased =
        elasticOut ? static_cast<engine::ActionInterval*>(engine::EaseElasticOut::create(move))
                   : engine::EaseElasticIn::create(move);
    engine::FiniteTimeAction* group = engine::Spawn::create(fade, eased, squashOnce());
    // An item that fades out is also hidden at the end, so it is not left as an invisible node
    // over the screen.
    node->runAction(fadeIn ? group : engine::Sequence::create(group, engine::Hide::create()));
}

// Only shows coins flying to the label; it adds none to the balance. The caller must have saved
// the new amount before the coins land. A count below 1 does nothing.
void NavMenuForm::playAddCoinAnimation(const Vec2& from, int count) {
    if (count < 1) {
        return;
    }
    const Vec2 target = _labelCoin ? GTools::getInstance()->toWorldPoint(_labelCoin) : from;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        coin->setPosition(from);
        coin->setVisible(false);
        addChild(coin, 10);
        // dx is 0 to 99, dy is -130 to -71 and the jump height 70 to 129. With a remainder of 20,
        // dy is 20 - 130 = -110. A single coin drops straight down, as its dx is replaced by 0.
        const int dx = std::rand() % 100;
        const int dy = std::rand() % 60 - 130;
        const int height = std::rand() % 60 + 70;
        const Vec2 jump(count == 1 ? 0.0f : static_cast<float>(dx), static_cast<float>(dy));
        // Each coin lands after 0.5 + 0.3 + 0.3 + 0.5 = 1.6 s, all at the same time. Each then
        // refreshes the label and plays the sound, before RemoveSelf takes away the node that runs
        // the sequence.
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::Show::create(),
            engine::JumpBy::create(0.3f, jump, static_cast<float>(height), 1),
            engine::DelayTime::create(0.3f),
            engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, 0.2f)),
            engine::CallFunc::create([this] {
                refreshCoin(nullptr);
                SoundManage::getInstance()->playSound(kCoinSound, false, false);
            }),
            engine::RemoveSelf::create()));
    }
}
