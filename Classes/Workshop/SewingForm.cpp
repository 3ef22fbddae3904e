// The sewing step: building the screen, and the hand-over of the attached
// items when Next is released.
#include "Workshop/SewingForm.h"

#include <cstdio>

#include "Entity/ClothClassList.h"
#include "Entity/Player.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "UI/UIGuideForm.h"
#include "Workshop/ClothRender.h"
#include "Workshop/SewingWidgets.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kIroningWindow = WINDOW_IRONING;
constexpr float kNextDelay = 0.3f;
constexpr const char* kDoneParticle = "animation/effect_quanbuwancheng.plist";

} // namespace

// A null catalogue is accepted; catalogue() then falls back to the shared one.
SewingForm* SewingForm::create(const ClothClassList* catalogue) {
    return engine::createObject<SewingForm>(catalogue);
}

// The scene's resources are requested here, before createUI() loads any layout, and the destructor
// gives them back.
SewingForm::SewingForm(const ClothClassList* catalogue) : Form(WINDOW_SEWING), _catalogue(catalogue) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_SEWING);
    hideBanner();
}

SewingForm::~SewingForm() {
    // The machine's loop must not outlive the screen it belongs to.
    if (_step == SewCloth) {
        SoundManage::getInstance()->stopSound();
    }
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_SEWING, true);
}

// Just a pointer is kept, so a catalogue passed to create() has to outlive the form.
const ClothClassList& SewingForm::catalogue() const {
    return _catalogue ? *_catalogue : *ClothClassList::getInstance();
}

bool SewingForm::init() {
    return Form::init();
}

void SewingForm::onEnter() {
    Form::onEnter();
    // A node can enter the scene more than once. The flag lets the screen and its listeners be
    // built on the first entry alone, while the banner is hidden on each.
    if (!_built) {
        _built = true;
        createUI();
    }
    hideBanner();
}

// Null when no scene is running, so callers have to test the result before using it.
UIGuideForm* SewingForm::guide() const {
    GameScene* day = GameScene::running();
    return day ? day->getGuideForm() : nullptr;
}

void SewingForm::cheer() {
    addParticleOnNode(kDoneParticle, this, {_winSize.width * 0.5f, _winSize.height * 0.5f}, kEffectZ);
    RoleArmature::playRandomFinishEffect();
}

// Finds the widgets, places them and connects their callbacks, then starts the cloth stage. Most
// widgets are tested before use, so a layout lacking one still opens.
void SewingForm::createUI() {
    const int clothID = Player::getInstance()->getClothID();
    // May be null. The screen is still built, but addItemDataToDc() then has nothing to record.
    _cloth = catalogue().getClothByID(clothID);
    if (!_cloth) {
        engine::logWarning("SewingForm: no record for garment %d", clothID);
    }
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(_root);
    // Holds what belongs to the garment: its render, its marker layout and the placed buttons.
    _garmentLayer = engine::Layer::create();
    _root->addChild(_garmentLayer, 0);
    _pathIndex = 2;

    _background = getChildWidgetByName(_root, "Image_Bg");
    if (_background) {
        _background->setPosition(_winSize.width * 0.5f, _winSize.height * 0.5f);
        tools->layoutScale(_background);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Touches are passed on, so that listening on the background doesn't take them from other
        // listeners.
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
        // A cancelled touch is handled as a release.
        listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, _background);
    }
    _center = getChildWidgetByName(_root, "Img_Center");
    if (_center) {
        _center->setPosition(_winSize.width * 0.5f, _winSize.height * 0.6f);
    }
    _toolBar = getChildWidgetByName(_root, "Img_Tools_Bg");
    if (_toolBar) {
        tools->layoutRight(_toolBar);
        tools->layoutTop(_toolBar);
        elasticPanelAction(_toolBar, [] {});
        _needleTool = getChildWidgetByName(_toolBar, "Btn_Tools_Needle");
        _fastenerTool = getChildWidgetByName(_toolBar, "Btn_Tools_Zipper");
    }
    if (_needleTool) {
        _needleTool->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchNeedleToolCallback(sender, type); });
    }
    if (_fastenerTool) {
        // Stays off during cloth sewing; initSewButtonPanel() switches it on.
        _fastenerTool->setTouchEnabled(false);
        _fastenerTool->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchFastenerPanelCallback(sender, type); });
    }
    _nextButton = getChildWidgetByName(_root, "Button_Next");
    if (_nextButton) {
        // Hidden until showNextButton() finds the step finished.
        _nextButton->setVisible(false);
        _nextButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchNextCallback(sender, type); });
        tools->layoutRight(_nextButton);
    }
    if (Widget* hand = getChildWidgetByName(_root, "Img_Hand")) {
        sewing::storeHome(hand);
        hand->setVisible(false);
    }
    _lineBg = getChildWidgetByName(_root, "Img_Tools_LineBg");
    if (_lineBg) {
        // Home is stored before layoutTop() moves the bar, so it keeps the position from before
        // that move.
        sewing::storeHome(_lineBg);
        tools->layoutTop(_lineBg);
        for (int i = 0; i < 3; ++i) {
            Widget* line = getChildWidgetByName(_lineBg, sewing::numbered("Btn_Tools_Line", i + 1));
            if (line) {
                // Names count from 1 and tags from 0: Btn_Tools_Line3 has the tag 2.
                line->setTag(i);
                line->addTouchEventListener(
                    [this](engine::Ref* sender, TouchEventType type) { onTouchLineCallback(sender, type); });
            }
        }
    }
    // The fastener tools are prepared before the first stage starts, although they are used in the
    // second.
    prepareFastenerTools();
    initSewClothPanel();
}

// Connects the tools of the fastener stage and stores their homes, from which restores and guides
// later start.
void SewingForm::prepareFastenerTools() {
    _buttonBg = getChildWidgetByName(_root, "Img_Tools_ButtonBg");
    if (_buttonBg) {
        sewing::storeHome(_buttonBg);
        for (int i = 1; i <= kButtonTools; ++i) {
            if (Widget* tool = getChildWidgetByName(_buttonBg, sewing::numbered("Img_Tools_Button", i))) {
                // Which buttons a garment offers isn't decided yet, so all stay hidden and
                // untouchable until showButtonMarkers() picks some.
                tool->setVisible(false);
                tool->setTouchEnabled(false);
                tool->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
                    onTouchFastenerCallback(sender, type);
                });
                sewing::storeHome(tool);
            }
        }
    }
    _zipperBg = getChildWidgetByName(_root, "Img_Tools_ZipperBg");
    if (_zipperBg) {
        sewing::storeHome(_zipperBg);
        GTools::getInstance()->layoutTop(_zipperBg);
        for (int i = 0; i < kZipperTools; ++i) {
            if (Widget* tool = getChildWidgetByName(_zipperBg, sewing::numbered("Img_Tools_Zipper", i + 1))) {
                // A zipper tool's tag is its index from 0, whereas a button tool later gets a
                // fastener ID as its tag.
                tool->setTag(i);
                tool->setTouchEnabled(true);
                tool->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
                    onTouchZipperCallback(sender, type);
                });
                sewing::storeHome(tool);
            }
        }
    }
    _placeNeedle = getChildWidgetByName(_root, "Panel_PlaceNeedle");
    if (_placeNeedle) {
        _placeNeedle->setVisible(false);
    }
    _useNeedle = getChildWidgetByName(_root, "Panel_UseNeedle");
    if (!_useNeedle) {
        return;
    }
    _useNeedle->setVisible(false);
    _needleHand = getChildWidgetByName(_useNeedle, "Img_Needle_Hand");
    if (_needleHand) {
        // Centred before its home is stored, so the hand keeps this height when it is restored for
        // another button.
        _needleHand->setPositionY(_winSize.height * 0.5f);
        sewing::storeHome(_needleHand);
    }
    _needle = getChildWidgetByName(_useNeedle, "Img_Needle_Neelde");
    if (_needle) {
        sewing::storeHome(_needle);
        _needle->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchUseNeedleCallback(sender, type); });
    }
    // Null if the widget isn't an ImageView; showSewFasternerLayer() tests for that before loading
    // the button's picture into it.
    _needleAni = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(_useNeedle, "Img_Neelde_Ani"));
    sewing::storeHome(_useNeedle);
}

// Next -------------------------------------------------------------------------

void SewingForm::onTouchNextCallback(engine::Ref* sender, TouchEventType type) {
    auto* button = static_cast<Widget*>(sender);
    if (type == TouchEventType::Began) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(kClickSound, false, false);
    } else if (type == TouchEventType::Ended) {
        // A second release before the ironing step opens must not record
        // the items again.
        button->setTouchEnabled(false);
        addItemDataToDc();
        // The items are recorded before this wait begins, so they are in place when the ironing
        // window opens. The running scene is looked up only after the wait.
        delayExecute(this, kNextDelay, [] {
            if (GameScene* day = GameScene::running()) {
                day->showWinForm(kIroningWindow);
            }
        });
    }
}

// Hands the fasteners to the player at most once per form, whichever way it is called. A garment
// without a record leaves the flag unset and adds nothing.
void SewingForm::addItemDataToDc() {
    if (_itemsRecorded || !_cloth) {
        return;
    }
    _itemsRecorded = true;
    if (_cloth->ButtonStyle != 0) {
        addZipperItem();
    } else {
        addButtonItems();
    }
}

// The items are kept in the garment picture's own space, so every later
// renderer, wherever it stands and however it is scaled, draws them on the
// same spot of the garment.
engine::Vec2 SewingForm::toRenderSpace(const engine::Vec2& worldPoint) const {
    // Without a garment picture there is no space to convert into, and the world point is returned
    // unchanged.
    if (!_clothRender || !_clothRender->getSprite()) {
        return worldPoint;
    }
    return _clothRender->getSprite()->convertToNodeSpace(worldPoint);
}

// Records one zipper, at its marker's position. Without a marker there is nothing to record.
void SewingForm::addZipperItem() {
    if (_vMarker.empty()) {
        return;
    }
    Widget* marker = _vMarker.front();
    auto* item = new ItemData(ITEM_DATA_ZIPPER, _fastenerID, toRenderSpace(sewing::worldPoint(marker)));
    // For both kinds of item _text carries the widget's height, written as text.
    item->_text = std::to_string(sewing::heightOf(marker));
    // The new item is passed to the player and isn't deleted here.
    Player::getInstance()->addItemData(item);
}

// Records one item for each placed button, read from the widget on the garment, so position, scale
// and rotation match what is shown.
void SewingForm::addButtonItems() {
    for (const auto& [marker, button] : _placedButtons) {
        // The ID comes from the button's tag and not from _fastenerID, which holds just the last
        // one touched. Two different buttons on one garment thus keep their own IDs.
        const Fastener* fastener = catalogue().getFastenerByID(button->getTag());
        auto* item =
            new ItemData(ITEM_DATA_BUTTON, button->getTag(), toRenderSpace(sewing::worldPoint(button)));
        item->_text = std::to_string(sewing::heightOf(button));
        // If the record can't be found, the scale the button is drawn with stands in for it.
        item->_scale = fastener ? fastener->AniIconScale : button->getScaleY();
        item->_rotation = button->getRotation();
        Player::getInstance()->addItemData(item);
    }
}
