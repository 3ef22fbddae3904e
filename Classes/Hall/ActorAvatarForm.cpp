/*
 * Builds the dress-up screen from its layout and handles the outfit choice on it. A tap on a part
 * tab fills the item board: _currentPart and _shownItems remember what it shows, and each slot's
 * tag carries its item's id. A tap on a slot reads that tag and hands the item to _assistant,
 * while Random draws from the open items and sets every part at once. _outfit is a separate copy
 * of the saved outfit, read, drawn and written back while the screen is built. The photo panel is
 * prepared here too, as the last widget step.
 */
#include "Hall/ActorAvatarForm.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/AvatarRender.h"
#include "UI/GameScene.h"
#include "UI/UnlockForm.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kEnterSound = 51;
constexpr int kWearSound = 47;
constexpr int kCaptureSound = 7;
constexpr int kAssistantZ = 10;
constexpr float kLightRockSeconds = 2;
constexpr float kLightRockDegrees = 90;
constexpr float kSlotScale = 0.8f;
constexpr float kStageSeconds = 0.5f;
constexpr float kLockedSlotHomeSeconds = 0.5f;
// The stage shifts 100 units to the left while the board is open; closeItemBoard brings it back to
// (0, 0).
const engine::Vec2 kStageAside(-100, 0);

// Tells whether the item has a lock at all, not whether it is locked now. Callers combine it with
// the player's permission for that.
bool isLockable(const Avatar& item) {
    return item.IsLock != 0;
}

void rock(Widget* light, float firstDegrees) {
    if (!light) {
        return;
    }
    // The two turns cancel out, so the light returns to its starting angle after each round and
    // does not drift. A first turn of 90 swings to +90 and back in 4 seconds; -90 gives the
    // mirrored swing.
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(kLightRockSeconds, firstDegrees),
                                 engine::RotateBy::create(kLightRockSeconds, -firstDegrees))));
}

void playSound(int id) {
    SoundManage::getInstance()->playSound(id, false, false);
}

} // namespace

ActorAvatarForm* ActorAvatarForm::create() {
    return engine::createObject<ActorAvatarForm>();
}

ActorAvatarForm::ActorAvatarForm() : Form(WINDOW_ACTOR_AVATAR) {
    // A notification that arrives before a tab was tapped does no harm: _shownItems is still
    // empty, so refresh loops over nothing.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { refresh(object); }, ENotify_RefreshItem);
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_AVATAR);
}

ActorAvatarForm::~ActorAvatarForm() {
    // The observer's lambda captures this, so it must be gone before the object is.
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_RefreshItem);
    _outfit = nullptr;
    // The panel may hang under the running GameScene instead of this form, so it would not go away
    // with the form's children. Its buttons capture this and must not outlive it.
    if (_photoPanel) {
        _photoPanel->removeFromParentAndCleanup(true);
        _photoPanel = nullptr;
    }
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_AVATAR, true);
}

bool ActorAvatarForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

// Building ------------------------------------------------------------------------

void ActorAvatarForm::createUI() {
    playSound(kEnterSound);
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    // init still returns true here, which leaves a form without widgets and with a null _outfit.
    if (!_root) {
        return; // the loader said so
    }
    addChild(_root, 0);
    createLights();
    createButtons();
    createStage();
    createTools();
    createItemBoard();
    createPhotoPanel();
    // readAvatar has to run first, because the two calls after it return at once without _outfit.
    // refreshAvatar also needs the layer images that createStage looked up.
    readAvatar();
    refreshAvatar();
    saveAvatar();
}

void ActorAvatarForm::createLights() {
    GTools* tools = GTools::getInstance();
    Widget* background = getChildWidgetByName(_root, "Image_Bg");
    for (const auto& [name, degrees] : {std::pair{"Img_Light_Light1", kLightRockDegrees},
                                        std::pair{"Img_Light_Light2", -kLightRockDegrees}}) {
        Widget* light = getChildWidgetByName(background, name);
        rock(light, degrees);
        tools->layoutTop(light);
    }
}

void ActorAvatarForm::createButtons() {
    GTools* tools = GTools::getInstance();
    const std::pair<const char*, void (ActorAvatarForm::*)(engine::Ref*, TouchEventType)> buttons[] = {
        {"Button_Next", &ActorAvatarForm::onTouchGoHomeCallback},
        {"Button_Capture", &ActorAvatarForm::onTouchCaptureCallback},
        {"Button_Random", &ActorAvatarForm::onTouchRandomCallback},
    };
    for (const auto& [name, handler] : buttons) {
        Widget* button = getChildWidgetByName(_root, name);
        if (!button) {
            continue;
        }
        // The handler is a member function pointer copied into the lambda, so the local table may
        // disappear when this method returns.
        button->addTouchEventListener(
            [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        tools->layoutTop(button);
    }
    // Kept because onTouchCaptureCallback disables the button for a while after each photo.
    _captureButton = getChildWidgetByName(_root, "Button_Capture");
}

void ActorAvatarForm::createStage() {
    _stage = getChildWidgetByName(_root, "Panel_Content");
    _stageCenter = getChildWidgetByName(_stage, "Img_Avatar_Center");
    _assistant = AvatarRender::create();
    if (_stage && _assistant) {
        if (_stageCenter) {
            // The centre marker decides where the assistant stands. getPicture later reads her
            // position back, so the photo shows her in the same place.
            _assistant->setPosition(GTools::getInstance()->toWorldPoint(_stageCenter));
        }
        _stage->addChild(_assistant, kAssistantZ);
    }
    for (size_t layer = 0; layer < _outfitImages.size(); ++layer) {
        const std::string name = "Img_Avatar_" + std::to_string(layer);
        // A layer that is missing from the layout, or is not an ImageView, is stored as null.
        _outfitImages[layer] = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(_stage, name));
    }
}

void ActorAvatarForm::createTools() {
    _toolsBar = getChildWidgetByName(_root, "Img_Tools_Bg");
    if (!_toolsBar) {
        return;
    }
    // The number only finds the widget. Which part a tab stands for comes from its tag, read in
    // onTouchToolsCallback, so the layout's tags must match the part numbers.
    for (int k = 1; k <= kSlotCount; ++k) {
        if (Widget* tab = getChildWidgetByName(_toolsBar, "Btn_Tools_" + std::to_string(k))) {
            tab->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onTouchToolsCallback(sender, type); });
        }
    }
    GTools* tools = GTools::getInstance();
    tools->layoutTop(_toolsBar);
    tools->layoutRight(_toolsBar);
    elasticPanelAction(_toolsBar);
}

void ActorAvatarForm::createItemBoard() {
    _itemBoard = getChildWidgetByName(_root, "Img_Item_Bg");
    if (!_itemBoard) {
        return;
    }
    // The home position is kept as brace text, such as "{12.500000,-3.000000}", the form that
    // WexUtils::toPoint reads back.
    _itemBoard->setHomeText(wex::WexUtils::pointToString(_itemBoard->getPosition()));
    for (int k = 1; k <= kSlotCount; ++k) {
        if (Widget* slot = slotWidget(k)) {
            slot->setScale(kSlotScale);
            slot->setHomeText(wex::WexUtils::pointToString(slot->getPosition()));
            slot->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onTouchItemsCallback(sender, type); });
        }
    }
    GTools::getInstance()->layoutTop(_itemBoard);
    if (Widget* close = getChildWidgetByName(_itemBoard, "Btn_Close")) {
        close->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::Ended) {
                closeItemBoard();
            }
        });
    }
}

// The outfit copy -------------------------------------------------------------------

void ActorAvatarForm::readAvatar() {
    if (!_outfit) {
        auto* outfit = new AvatarData;
        // autorelease gives up the reference that new created, and _outfit then holds its own, so
        // the copy lives as long as the form keeps it.
        outfit->autorelease();
        _outfit = outfit;
    }
    for (int part = 0; part < kAvatarPartCount; ++part) {
        // The save ids are consecutive: part 2 lives at SAVE_ID_INT_AVATAR_SUITID + 2. saveAvatar
        // uses the same sum, so reordering the parts or the ids would assign old saves to the
        // wrong part.
        _outfit->parts[part] =
            SaveManage::getInstance()->getIntSave(static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + part), 0);
    }
}

void ActorAvatarForm::refreshAvatar() {
    if (!_outfit) {
        return;
    }
    drawOutfitLayers(_outfit->parts, _outfitImages, *ClothClassList::getInstance());
    // Comes after the drawing, since it adjusts a layer that drawOutfitLayers has just worked on.
    // The layer looked up here sits one index above the suit's part number.
    if (isTopAndBottom(_outfit->parts) && _outfitImages[AVATAR_PART_SUIT + 1]) {
        _outfitImages[AVATAR_PART_SUIT + 1]->setBright(false);
    }
}

void ActorAvatarForm::saveAvatar() {
    if (!_outfit) {
        return;
    }
    for (int part = 0; part < kAvatarPartCount; ++part) {
        SaveManage::getInstance()->setIntSave(static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + part),
                                              _outfit->parts[part]);
    }
}

// Tabs and the item board -------------------------------------------------------------

void ActorAvatarForm::onTouchToolsCallback(engine::Ref* sender, TouchEventType type) {
    auto* tab = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !tab) {
        return;
    }
    playSound(kClickSound);
    // Remembered for onTouchItemsCallback, which needs the part as well as the item id to dress
    // the assistant.
    _currentPart = tab->getTag();
    _shownItems.clear();
    for (const Avatar* item : ClothClassList::getInstance()->getAvatarClass(_currentPart)) {
        // The board has six slots and does not page, so a part with eight items shows its first
        // six in catalogue order.
        if (_shownItems.size() < kSlotCount) {
            _shownItems.push_back(item->AvatarID);
        }
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        auto* slot = dynamic_cast<engine::ui::ImageView*>(slotWidget(k));
        if (!slot) {
            continue;
        }
        // A part with fewer items leaves the slots after them empty and deaf.
        const bool used = k <= static_cast<int>(_shownItems.size());
        slot->setVisible(used);
        slot->setTouchEnabled(used);
        if (!used) {
            continue;
        }
        const Avatar* item = ClothClassList::getInstance()->getAvatarByID(_shownItems[k - 1]);
        slot->loadTexture(item->UIIcon);
        // The tag is what ties a slot to its item; onTouchItemsCallback has no other way to know
        // what was tapped.
        slot->setTag(item->AvatarID);
    }
    // The lock icons still belong to the part shown before, so they are set again once _shownItems
    // holds the new one.
    refresh(nullptr);
    openItemBoard();
}

void ActorAvatarForm::refresh(engine::Ref*) {
    for (int k = 1; k <= static_cast<int>(_shownItems.size()); ++k) {
        Widget* slot = slotWidget(k);
        Widget* lock = slot ? getChildWidgetByName(slot, "Img_Item_Lock") : nullptr;
        const Avatar* item = ClothClassList::getInstance()->getAvatarByID(_shownItems[k - 1]);
        if (!lock || !item) {
            continue;
        }
        // The permission is asked for again on each call, so an item unlocked while the board is
        // open loses its lock without another tap on the tab.
        if (isLockable(*item)) {
            lock->setVisible(
                !Permission::getInstance()->getItemPermission(item->AvatarID, PERMISSION_AVATAR));
            // In the slot's own coordinates this is its lower right corner.
            lock->setPosition(engine::Vec2(slot->getContentSize().width, 0));
        } else {
            lock->setVisible(false);
        }
    }
}

void ActorAvatarForm::openItemBoard() {
    _boardOpen = true;
    if (_itemBoard && _toolsBar) {
        // The board lines up with the left edge of the tools bar, whose own origin is turned into
        // a world position here.
        const engine::Vec2 corner = _toolsBar->convertToWorldSpace(engine::Vec2(0, 0));
        // Another tab can be tapped while the board is still moving; without this stop the old and
        // the new action would both drive it.
        _itemBoard->stopAllActions();
        _itemBoard->setPositionX(corner.x);
        elasticPanelAction(_itemBoard);
    }
    if (_stage) {
        _stage->stopAllActions();
        // MoveTo has a fixed target, so opening an open board again does not push the stage
        // further aside.
        _stage->runAction(engine::MoveTo::create(kStageSeconds, kStageAside));
    }
}

void ActorAvatarForm::closeItemBoard() {
    // Cleared before the animation, so slots ignore touches while the board is on its way out.
    _boardOpen = false;
    restoreAndDisableWidget(_itemBoard, 0);
    if (_stage) {
        _stage->stopAllActions();
        _stage->runAction(engine::MoveTo::create(kStageSeconds, engine::Vec2(0, 0)));
    }
}

bool ActorAvatarForm::isLocked(int avatarID) const {
    const Avatar* item = ClothClassList::getInstance()->getAvatarByID(avatarID);
    // An id missing from the catalogue counts as not locked.
    return item && isLockable(*item) &&
           !Permission::getInstance()->getItemPermission(avatarID, PERMISSION_AVATAR);
}

void ActorAvatarForm::onTouchItemsCallback(engine::Ref* sender, TouchEventType type) {
    auto* slot = dynamic_cast<Widget*>(sender);
    if (!_boardOpen || !slot || !slot->isVisible()) {
        return;
    }
    const int avatarID = slot->getTag();
    // A locked slot reacts to Began alone, by offering the unlock. Its other touch phases end here
    // too, so releasing the finger does not put the item on.
    if (isLocked(avatarID)) {
        if (type == TouchEventType::Began) {
            restoreAndDisableWidget(slot, kLockedSlotHomeSeconds);
            if (UnlockForm* unlock = UnlockForm::create(avatarID, PERMISSION_AVATAR)) {
                unlock->show();
            }
        }
        return;
    }
    if (type == TouchEventType::Began) {
        engine::logInfo("widget->getScale=%f", slot->getScaleX());
        ButtonAction(slot);
        playSound(kClickSound);
    } else if (type == TouchEventType::Ended) {
        slot->setScale(1.0f);
        if (_assistant) {
            _assistant->setAvatarItem(_currentPart, avatarID);
        }
        playSound(kWearSound);
        playReactionSound();
    }
}

// Random outfit ------------------------------------------------------------------

std::vector<int> ActorAvatarForm::getUnlockItemsByClass(int part) {
    std::vector<int> ids;
    for (const Avatar* item : ClothClassList::getInstance()->getAvatarClass(part)) {
        // Of three items, one with IsLock 0, one lockable with permission and one lockable
        // without, the first two are returned.
        if (!isLockable(*item) ||
            Permission::getInstance()->getItemPermission(item->AvatarID, PERMISSION_AVATAR)) {
            ids.push_back(item->AvatarID);
        }
    }
    return ids;
}

int ActorAvatarForm::pickOpenItem(int part) {
    const std::vector<int> ids = getUnlockItemsByClass(part);
    // With nothing open the divisor is 0, where a plain % would be undefined; k is then not used
    // as an index.
    const int k = GTools::safeMod(std::rand(), static_cast<int>(ids.size()));
    // Nothing open in the part: nothing worn there.
    return ids.empty() ? 0 : ids[k];
}

void ActorAvatarForm::onTouchRandomCallback(engine::Ref* sender, TouchEventType type) {
    // Pressing only gives feedback and the draw waits for Ended, so a touch that is cancelled
    // changes nothing.
    if (type == TouchEventType::Began) {
        ButtonAction(dynamic_cast<engine::Node*>(sender));
        playSound(kClickSound);
    } else if (type == TouchEventType::Ended) {
        randomOutfit();
    }
}

void ActorAvatarForm::randomOutfit() {
    // Parts not drawn below stay 0, which takes off whatever was worn there.
    std::array<int, kAvatarPartCount> parts{};
    // The remainder is 0 to 99: 50 to 99 gives coat and pants, 0 to 49 a suit. The branches
    // exclude each other, so a suit is not combined with a coat or pants.
    if (std::rand() % 100 > 49) {
        parts[AVATAR_PART_COAT] = pickOpenItem(AVATAR_PART_COAT);
        parts[AVATAR_PART_PANTS] = pickOpenItem(AVATAR_PART_PANTS);
    } else {
        parts[AVATAR_PART_SUIT] = pickOpenItem(AVATAR_PART_SUIT);
    }
    parts[AVATAR_PART_CAT] = pickOpenItem(AVATAR_PART_CAT);
    parts[AVATAR_PART_ITEM] = pickOpenItem(AVATAR_PART_ITEM);
    if (_assistant) {
        // The zeros are passed on as well, or the old suit would stay on under a new coat. Saving
        // and redrawing follow once, after the last part.
        for (int part = 0; part < kAvatarPartCount; ++part) {
            _assistant->setPart(part, parts[part]);
        }
        _assistant->saveAvatar();
        _assistant->refreshAvatar();
    }
    playReactionSound();
}

void ActorAvatarForm::playReactionSound() {
    const int r = std::rand() % 100;
    // Of the 100 possible values, 0 to 32 play sound 52, 33 to 65 play 53, and 66 to 99 play 54,
    // which is therefore slightly more frequent.
    playSound(r < 33 ? 52 : r < 66 ? 53 : 54);
}

// Leaving -------------------------------------------------------------------------

void ActorAvatarForm::onTouchGoHomeCallback(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        ButtonAction(dynamic_cast<engine::Node*>(sender));
        playSound(kClickSound);
    } else if (type == TouchEventType::Ended) {
        // Without a running GameScene there is nothing to switch, and the tap has no effect.
        if (GameScene* day = GameScene::running()) {
            day->showWinForm(WINDOW_HALL);
        }
    }
}

// Slots count from 1 to kSlotCount while _shownItems counts from 0, so slot k shows entry k - 1.
// Callers check the result for null.
Widget* ActorAvatarForm::slotWidget(int k) const {
    return getChildWidgetByName(_itemBoard, "Img_Item_" + std::to_string(k));
}
