/*
 * Runs the payment screen as a chain in which each step starts the next. After the opening delays
 * layOutMoney begins the sorting, and the last piece dropped closes the drawer. onDrawerClosed
 * then credits the bonus and offers the receipt; handing that over enables the bag, and handing
 * over the bag brings up Next. _phase records the step, while the touch flags of the widgets
 * decide what can be dragged, and a piece of money that has lost its touch flag counts as sorted.
 */
#include "Hall/CheckOutForm.h"

#include <cstdlib>
#include <string>

#include "Entity/Cloth.h"
#include "Entity/ClothClassList.h"
#include "Entity/Player.h"
#include "Entity/ResourceManager.h"
#include "Entity/Role.h"
#include "Entity/RoleAction.h"
#include "Entity/RoleActionList.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/UIGuideForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kCustomerZ = 1;
constexpr int kCashierZ = 4;
constexpr int kMoneyLayerZ = 5;
constexpr int kMoneyZ = 10;
constexpr int kEffectZ = 10;
constexpr int kPayingActionID = 5;
constexpr int kPayOnceActionID = 6;
constexpr float kOpenDelay = 1.0f;
constexpr float kGuideDelay = 1.0f;
constexpr float kMoneyGrowSeconds = 0.5f;
constexpr float kSlideHomeSeconds = 0.2f;
constexpr float kDrawerCloseDelay = 1.0f;
constexpr float kNextDelay = 1.0f;
constexpr int kCoinsFlown = 3;
const Vec2 kGuideAboveCustomer(0, 100);

constexpr int kSoundClick = 6;
constexpr int kSoundAllDone = 19;
constexpr int kSoundDrawerOpen = 29;
constexpr int kSoundDrawerClose = 30;
constexpr int kSoundDrawerBell = 31;
constexpr int kSoundMoneyIn = 32;

void playSound(int id) {
    SoundManage::getInstance()->playSound(id, false, false);
}

Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

// Returns its argument, so a lookup can be hidden and stored in one expression; a null from a
// failed lookup passes through.
Widget* hiddenNode(Widget* widget) {
    if (widget) {
        widget->setVisible(false);
    }
    return widget;
}

} // namespace

CheckOutForm* CheckOutForm::create() {
    return engine::createObject<CheckOutForm>();
}

// The scene's resources are loaded here so that they are in place before init builds the layout;
// the destructor releases them.
CheckOutForm::CheckOutForm() : Form(WINDOW_CHECK_OUT) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_CHECKOUT);
}

CheckOutForm::~CheckOutForm() {
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_CHECKOUT, true);
}

bool CheckOutForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

int CheckOutForm::moneyKindOfMarker(int marker) {
    switch (marker) {
    case 1:
        return 0;
    case 2:
        return std::rand() % 2;
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 2 + std::rand() % 2;
    // Takes marker 6, and also any number outside 1 to 6.
    default:
        return 3;
    }
}

// Building ------------------------------------------------------------------------

void CheckOutForm::createUI() {
    // Without a customer of this type _role stays null and no figure is built, so code that uses
    // _customerFigure has to test it first.
    if (auto* customer = dynamic_cast<RoleArmature*>(Player::getInstance()->getCustomer())) {
        _role = customer->_role;
    }
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return; // the loader said so
    }
    addChild(_root, 0);
    GTools* tools = GTools::getInstance();
    if (Widget* background = getChildWidgetByName(_root, "Image_Bg")) {
        tools->layoutCenter(background);
        tools->layoutScale(background);
    }
    Widget* hand = getChildWidgetByName(_root, "Img_Hand");
    _bag = getChildWidgetByName(_root, "Image_Bag");
    _ticker = getChildWidgetByName(_root, "Img_Ticker");
    // The layout position is noted as the home text now, before any drag can move the widget.
    for (Widget* widget : {hand, _bag, _ticker}) {
        if (widget) {
            widget->setHomeText(wex::WexUtils::pointToString(widget->getPosition()));
        }
    }
    if (_bag) {
        _bag->addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchBag(type); });
    }
    if (_ticker) {
        _ticker->addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchTicker(type); });
    }
    if (auto* coins = dynamic_cast<engine::ui::TextAtlas*>(getChildWidgetByName(_root, "Label_Dollor"))) {
        coins->setString(std::to_string(Player::getInstance()->getBonus()));
    }
    if (Widget* board = getChildWidgetByName(_root, "Image_Board")) {
        board->setScaleX(GAME_SCALE_X);
    }
    if (Widget* flower = getChildWidgetByName(_root, "Image_Flower_L")) {
        tools->layoutLeft(flower);
    }
    if (Widget* flower = getChildWidgetByName(_root, "Image_Flower_R")) {
        tools->layoutRight(flower);
    }
    // The index must equal the kind of money, Panel_Coin1 at 0 up to Panel_Coin4 at 3. The layout
    // therefore needs all four, since a missing panel would move the later ones down by one.
    for (int k = 1; k <= 4; ++k) {
        if (Widget* compartment = getChildWidgetByName(_root, "Panel_Coin" + std::to_string(k))) {
            _compartments.push_back(compartment);
        }
    }
    hiddenNode(hand);
    _next = hiddenNode(getChildWidgetByName(_root, "Btn_Next"));
    // Next stays hidden and untouchable until onTouchBag has seen the bag handed over.
    if (_next) {
        _next->setTouchEnabled(false);
        _next->addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchNext(type); });
        tools->layoutRight(_next);
    }
    createCustomerFigure();
    createCashier();
    // The pieces get a layer of their own, drawn above the cashier (5 over 4), so that
    // playFninishAnimation can hide them all at once.
    _moneyLayer = engine::Layer::create();
    _root->addChild(_moneyLayer, kMoneyLayerZ);
    playOpenAnimation();
}

// The figure starts at CheckOutPos1 with an action played once; layOutMoney later moves it to
// CheckOutPos2 and starts the looping one.
void CheckOutForm::createCustomerFigure() {
    if (!_role) {
        return; // nobody to pay: the hall opens no payment without a customer
    }
    _customerFigure = RoleArmature::create(_role);
    if (!_customerFigure) {
        return;
    }
    if (const RoleAction* action =
            RoleActionList::getInstance()->getRoleActionByID(_role->ID, kPayOnceActionID)) {
        _customerFigure->setAnimation(0, action->ActionName, false);
    }
    _customerFigure->setPosition(_role->CheckOutPos1);
    _root->addChild(_customerFigure, kCustomerZ);
}

void CheckOutForm::createCashier() {
    _cashier = engine::SkeletonNode::create(kCashierJson, kCashierAtlas, 1.0f);
    if (!_cashier) {
        return;
    }
    _cashier->setAnimation(0, "close_stand01", true);
    _cashier->setPosition(0, 0);
    _root->addChild(_cashier, kCashierZ);
    _cloth = getChildWidgetByName(_root, "Img_Cloth");
    if (!_cloth) {
        return;
    }
    const Cloth* cloth = ClothClassList::getInstance()->getClothByID(Player::getInstance()->getClothID());
    if (auto* picture = dynamic_cast<engine::ui::ImageView*>(_cloth); picture && cloth) {
        picture->loadTexture(cloth->Icon);
    }
    // The garment moves from the layout to the cashier. Its position is relative to its parent, so
    // the world point is taken before the move and converted to the cashier's space afterwards,
    // which keeps it on the same spot.
    const Vec2 world = worldPoint(_cloth);
    // Holds a reference across the move; otherwise removeFromParent could drop the last one and
    // destroy the widget before addChild takes it.
    engine::RefPtr<Widget> keep(_cloth);
    _cloth->removeFromParent();
    _cashier->addChild(_cloth);
    _cloth->setPosition(_cashier->convertToNodeSpace(world));
}

// The money appears after 1 second and the guide 1 second later. The pieces need half a second to
// grow, so they can already be dragged when the guide shows.
void CheckOutForm::playOpenAnimation() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kOpenDelay),
                                       engine::CallFunc::create([this] { layOutMoney(); }),
                                       engine::DelayTime::create(kGuideDelay),
                                       engine::CallFunc::create([this] { showCoinGuide(); }), nullptr));
}

// Sorting the money -----------------------------------------------------------------

void CheckOutForm::layOutMoney() {
    for (int marker = 1; marker <= kMoneyCount; ++marker) {
        Widget* place = getChildWidgetByName(_root, "Img_Coin" + std::to_string(marker));
        // A marker that the layout lacks lays no piece, so _money can hold fewer than kMoneyCount.
        if (!place) {
            continue;
        }
        const int kind = moneyKindOfMarker(marker);
        // Kinds count from 0 but pictures from 1: kind 2 shows ani_money_3.png.
        engine::ui::ImageView* piece = engine::ui::ImageView::create(
            "ani_money_" + std::to_string(kind + 1) + ".png", engine::ui::TextureResType::Plist);
        _money.push_back(piece);
        // The world point is used directly as the position on the money layer, and the drag and
        // drop code does the same, so the layer's own space has to match world space.
        const Vec2 home = worldPoint(place);
        piece->setPosition(home);
        piece->setHomeText(wex::WexUtils::pointToString(home));
        // The tag carries the kind to dropIntoCompartment, which uses it as the compartment's
        // index.
        piece->setTag(kind);
        piece->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchCoinCallback(sender, type); });
        piece->setScale(0);
        _moneyLayer->addChild(piece, kMoneyZ);
        // The pieces grow together and become touchable together, before the first one can be
        // dropped. This matters because isAllMoneySorted takes an untouchable piece for a sorted
        // one.
        piece->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kMoneyGrowSeconds, 1.0f),
            engine::CallFunc::create([piece] { piece->setTouchEnabled(true); }), nullptr));
    }
    if (_cashier) {
        _cashier->setAnimation(0, "open", false);
        _cashier->addAnimation(0, "open_stand", true);
    }
    if (_customerFigure) {
        if (const RoleAction* action =
                RoleActionList::getInstance()->getRoleActionByID(_role->ID, kPayingActionID)) {
            _customerFigure->setAnimation(0, action->ActionName, true);
        }
        _customerFigure->setPosition(_role->CheckOutPos2);
    }
    // Until this is set, onTouchCoinCallback ignores the pieces.
    _phase = CHECKOUT_PHASE_SORT;
    playSound(kSoundDrawerOpen);
}

void CheckOutForm::showCoinGuide() {
    Widget* first = getChildWidgetByName(_root, "Img_Coin1");
    GameScene* scene = GameScene::running();
    if (!first || _compartments.size() < 2 || !scene || !scene->getGuideForm()) {
        return;
    }
    const Widget* target = _compartments[1];
    const engine::Size& size = target->getContentSize();
    scene->getGuideForm()->showSlideGuide(worldPoint(first),
                                          worldPoint(target) + Vec2(size.width * 0.5f, size.height * 0.5f));
}

void CheckOutForm::onTouchCoinCallback(engine::Ref* sender, TouchEventType type) {
    auto* piece = dynamic_cast<Widget*>(sender);
    if (_phase != CHECKOUT_PHASE_SORT || !piece) {
        return;
    }
    switch (type) {
    case TouchEventType::Began:
        piece->setPosition(piece->getTouchBeganPosition());
        break;
    case TouchEventType::Moved:
        piece->setPosition(piece->getTouchMovePosition());
        // Tested on every move, so a piece drops as soon as it is over its compartment, without
        // waiting for the release.
        dropIntoCompartment(piece);
        break;
    case TouchEventType::Ended:
        piece->setPosition(piece->getTouchEndPosition());
        restoreWidgetPosition(piece, kSlideHomeSeconds);
        break;
    case TouchEventType::Canceled:
        break;
    }
}

void CheckOutForm::dropIntoCompartment(Widget* piece) {
    const int kind = piece->getTag();
    if (kind < 0 || kind >= static_cast<int>(_compartments.size())) {
        return;
    }
    const Widget* compartment = _compartments[kind];
    // Only the compartment of the piece's own kind is tested, and by the piece's position, not its
    // outline. Dragging over another compartment does nothing.
    if (!GTools::getInstance()->toWorldRect(compartment).containsPoint(piece->getPosition())) {
        return;
    }
    // Marks the piece as sorted, so it must come before the isAllMoneySorted check below.
    piece->setTouchEnabled(false);
    const engine::Size& size = compartment->getContentSize();
    const Vec2 corner = worldPoint(compartment);
    // A small random shift spreads the pieces. With the corner at (100, 50) and a size of 200 by
    // 100 the base is (190, 85), and the piece lands at x 190 to 194 and y 85 to 109.
    const double x = corner.x + size.width * 0.45;
    const double y = corner.y + size.height * 0.35;
    const int dx = std::rand() % 5;
    const int dy = std::rand() % 25;
    piece->setPosition(static_cast<float>(x + dx), static_cast<float>(y + dy));
    if (kind <= 1) {
        piece->setRotation(-90);
        piece->setScale(0.7f);
    }
    playSound(kSoundMoneyIn);
    if (!isAllMoneySorted()) {
        return;
    }
    playDoneEffect();
    playSound(kSoundAllDone);
    // The phase stays at sorting through this delay and the closing of the drawer, because
    // onDrawerClosed acts only in that phase.
    runAction(engine::Sequence::create(engine::DelayTime::create(kDrawerCloseDelay),
                                       engine::CallFunc::create([this] { playFninishAnimation(); }),
                                       nullptr));
}

// Reads the touch flag as the sorted mark. An empty list would count as sorted, but the question
// is asked only after a piece has dropped.
bool CheckOutForm::isAllMoneySorted() const {
    for (const Widget* piece : _money) {
        if (piece->isTouchEnabled()) {
            return false;
        }
    }
    return true;
}

// The drawer, the receipt and the bag --------------------------------------------------

void CheckOutForm::playFninishAnimation() {
    _moneyLayer->setVisible(false);
    playSound(kSoundDrawerClose);
    playSound(kSoundDrawerBell);
    // With no cashier there is no animation to wait for, so the payment goes on at once.
    if (!_cashier) {
        onDrawerClosed();
        return;
    }
    engine::TrackEntry* close = _cashier->setAnimation(0, "close", false);
    _cashier->addAnimation(0, "close_stand02", true);
    if (!close) {
        onDrawerClosed(); // a cashier without the animation still lets the payment go on
        return;
    }
    // The receipt waits for the end of the closing animation, so its length sets the pace here and
    // not a constant.
    close->setCompleteListener([this](engine::TrackEntry*) { onDrawerClosed(); });
}

void CheckOutForm::onDrawerClosed() {
    // Lets the coins be paid out once: the first call moves the phase on, so a further completion
    // of the animation returns here.
    if (_phase != CHECKOUT_PHASE_SORT) {
        return;
    }
    _phase = CHECKOUT_PHASE_RECEIPT;
    if (_cashier) {
        _cashier->setAnimation(0, "close_stand01", true);
    }
    if (_ticker) {
        _ticker->setVisible(true);
        _ticker->setTouchEnabled(true);
    }
    showHandGuide(_ticker);
    SaveManage* save = SaveManage::getInstance();
    // With 120 coins saved and a bonus of 30 the save becomes 150. The credit does not depend on
    // the scene or its navigation form, which are needed only for the flying coins below.
    save->setIntSave(SAVE_ID_INT_COIN,
                     save->getIntSave(SAVE_ID_INT_COIN, 0) + Player::getInstance()->getBonus());
    GameScene* scene = GameScene::running();
    if (scene && scene->getNavForm() && _ticker) {
        scene->getNavForm()->playAddCoinAnimation(worldPoint(_ticker), kCoinsFlown);
    }
}

void CheckOutForm::onTouchTicker(TouchEventType type) {
    if (type == TouchEventType::Moved) {
        // The touch point is in world space and the position in the parent's, hence the
        // conversion.
        _ticker->setPosition(_ticker->getParent()->convertToNodeSpace(_ticker->getTouchMovePosition()));
        // The receipt counts as handed over once its rectangle overlaps the customer's, even while
        // the finger is still down.
        if (!_customerFigure || !GTools::getInstance()->toWorldRect(_ticker).intersectsRect(customerRect())) {
            return;
        }
        _ticker->setTouchEnabled(false);
        _ticker->setVisible(false);
        // The bag is made touchable only now, which keeps the order of receipt first and bag
        // second.
        if (_bag) {
            _bag->setTouchEnabled(true);
        }
        _phase = CHECKOUT_PHASE_BAG;
        showHandGuide(_bag);
        playDoneEffect();
    } else if (type == TouchEventType::Ended || type == TouchEventType::Canceled) {
        restoreWidgetPosition(_ticker, kSlideHomeSeconds);
    }
}

void CheckOutForm::onTouchBag(TouchEventType type) {
    if (type == TouchEventType::Moved) {
        _bag->setPosition(_bag->getParent()->convertToNodeSpace(_bag->getTouchMovePosition()));
        // Unlike the receipt, the bag must cover the customer's point; overlapping the body's
        // rectangle is not enough.
        if (!_customerFigure || !GTools::getInstance()->toWorldRect(_bag).containsPoint(customerPoint())) {
            return;
        }
        _bag->setTouchEnabled(false);
        _bag->setVisible(false);
        _phase = CHECKOUT_PHASE_DONE;
        playDoneEffect();
        playSound(kSoundAllDone);
        if (GameScene* scene = GameScene::running(); scene && scene->getGuideForm()) {
            scene->getGuideForm()->hideTrack();
        }
        if (_next) {
            // Next appears one second after the bag is handed over, and becomes visible and
            // touchable in the same step.
            delayExecute(_next, kNextDelay, [this] {
                _next->setVisible(true);
                _next->setTouchEnabled(true);
                RepeatButtonAction(_next);
            });
        }
    } else if (type == TouchEventType::Ended || type == TouchEventType::Canceled) {
        restoreWidgetPosition(_bag, kSlideHomeSeconds);
    }
}

void CheckOutForm::onTouchNext(TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    playSound(kSoundClick);
    // The callback captures nothing of this form and looks up the scene when it runs; if there is
    // none, nothing happens.
    delayExecute(_next, kNextDelay, [] {
        if (GameScene* scene = GameScene::running()) {
            // The hall is opened before the notification is sent, as it is the hall that records
            // the job.
            scene->showWinForm(WINDOW_HALL);
            scene->delaySendNotification(ENotify_FinishJob);
        }
    });
}

// Shows nothing if the widget, the figure or the guide form is missing. For a customer at (600,
// 200) the guide ends at (600, 300).
void CheckOutForm::showHandGuide(engine::Node* from) {
    GameScene* scene = GameScene::running();
    if (!from || !_customerFigure || !scene || !scene->getGuideForm()) {
        return;
    }
    scene->getGuideForm()->showSlideGuide(worldPoint(from), customerPoint() + kGuideAboveCustomer);
}

void CheckOutForm::playDoneEffect() {
    addParticleOnNode(kDoneParticle, this, Vec2(_winSize.width * 0.5f, _winSize.height * 0.5f), kEffectZ);
}

// Needs a figure, which onTouchTicker checks first. A figure without a body gives a rectangle of
// default size at the customer's point.
engine::Rect CheckOutForm::customerRect() const {
    const Widget* body = _customerFigure->getBody();
    return body ? GTools::getInstance()->toWorldRect(body) : engine::Rect(customerPoint(), engine::Size());
}

// Dereferences the figure through worldPoint, so callers must have tested it for null.
Vec2 CheckOutForm::customerPoint() const {
    return worldPoint(_customerFigure);
}
