/*
 * Lets the player pick a garment for the hall's current customer, in a pop-up that ends with a
 * chosen garment or a dropped or denied order. createUI() fills the slots with garments of the
 * customer's class and remembers them in _slotCloths; refreshList() then sets the marks from the
 * saved day and the permissions, and does so again on each refresh notification. A tap passes the
 * lock rules in handleLock() before chooseCloth() accepts it. Every way out goes through
 * beginClosing(), so the first one wins.
 */
#include "Hall/SelectClothForm.h"

#include <cstdio>
#include <string>

#include "Entity/Cloth.h"
#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Entity/Player.h"
#include "Entity/Role.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/HallForm.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "UI/PopupLayer.h"
#include "UI/UnlockForm.h"
#include "engine/action/Actions.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kLockFrame = "ui_lockIcon.png";
constexpr const char* kVideoLockFrame = "ui_videoIcon.png";
constexpr const char* kDay2Frame = "ui_select_icon_day2.png";
constexpr const char* kDay3Frame = "ui_select_icon_day3.png";
constexpr int kVideoLockType = 1;
constexpr float kBoardRaise = 20;
const engine::Vec2 kLockPosition(160, 20);
constexpr float kBubbleSquashPause = 2;
constexpr float kCustomerDelay = 0.1f;
constexpr float kBubbleDelay = 0.1f;
constexpr float kBubbleOpenSeconds = 0.5f;
constexpr float kBubblePeriod = 0.3f;

// Garments without this flag skip both the day rule and the permission check.
bool isLockable(const Cloth& cloth) {
    return cloth.IsDefaultLock != 0;
}

// A missing widget, or one that is not an image, is passed over, so callers need not test what
// they looked up.
void loadPicture(Widget* widget, const std::string& name, engine::ui::TextureResType type) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(widget)) {
        image->loadTexture(name, type);
    }
}

void setShown(Widget* widget, bool shown) {
    if (widget) {
        widget->setVisible(shown);
    }
}

} // namespace

SelectClothForm* SelectClothForm::create() {
    return engine::createObject<SelectClothForm>();
}

// The observer holds a plain pointer to this form, so the destructor has to remove it along with
// the video listener.
SelectClothForm::SelectClothForm() : Form(WINDOW_SELECT_CLOTH) {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { refreshList(object); }, ENotify_RefreshItem);
    addVideoListener();
    hideBanner();
}

SelectClothForm::~SelectClothForm() {
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_RefreshItem);
    removeVideoListener();
}

bool SelectClothForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    hideBanner();
    return true;
}

void SelectClothForm::show() {
    showPopupLayer(this);
}

// Index 2 or 3 is closed on day 0 and open from day 1; index 4 and up is closed on days 0 and 1
// and open from day 2. An index below 2 is open from the start.
bool SelectClothForm::isNotYetOpen(const Cloth& cloth, int day) {
    if (!isLockable(cloth)) {
        return false;
    }
    return ((cloth.Index == 2 || cloth.Index == 3) && day <= 0) || (cloth.Index >= 4 && day <= 1);
}

// Building ------------------------------------------------------------------------

void SelectClothForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return; // the loader said so
    }
    addChild(_root, 0);
    if (Widget* board = getChildWidgetByName(_root, "Image_Bg")) {
        GTools::getInstance()->layoutCenter(board);
        board->setPositionY(board->getPositionY() + kBoardRaise);
    }
    createButtons();
    createSlots();
    // Has to follow createSlots(), since it reads the garments recorded there.
    refreshList(nullptr);
    // Takes its panel out of the tree before the opening animation, so the notice is not part of
    // the form when it appears.
    createNotOpenPanel();
    showFormAction(_root, "", "Image_Bg", 1.0f);
    showAskedCloth();
    // The customer appears after 0.1 s and the bubble springs open 0.1 s later, growing from the
    // zero height that showAskedCloth() gave it.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kCustomerDelay), engine::CallFunc::create([this] { showCustomer(); }),
        engine::DelayTime::create(kBubbleDelay), engine::CallFunc::create([this] {
            if (_dialog) {
                _dialog->runAction(engine::EaseElasticOut::create(
                    engine::ScaleTo::create(kBubbleOpenSeconds, 1.0f), kBubblePeriod));
            }
        })));
}

void SelectClothForm::createButtons() {
    if (Widget* close = getChildWidgetByName(_root, "Btn_Close")) {
        close->addTouchEventListener([this, close](engine::Ref*, TouchEventType type) {
            // The event type is tested first, so that a mere press does not claim the closing and
            // block the other ways out.
            if (type == TouchEventType::Ended && beginClosing()) {
                delayExecute(close, kButtonDelay, [this] { dropOrder(); });
            }
        });
    }
    if (Widget* exit = getChildWidgetByName(_root, "Btn_Exit")) {
        exit->addTouchEventListener([this, exit](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::Ended && beginClosing()) {
                delayExecute(exit, kButtonDelay, [this] {
                    closeFormAction(_root, true, "", "Image_Bg");
                    // This way out announces a denied job, while the close button resets the
                    // player's order through dropOrder().
                    engine::NotificationCenter::getInstance()->postNotification(ENotify_DenyJob);
                });
            }
        });
    }
}

void SelectClothForm::createSlots() {
    RoleArmature* customer = HallForm::currentCustomer();
    const std::vector<const Cloth*> clothes =
        ClothClassList::getInstance()->getClothItemsByClass(customer ? customer->getClothClass() : -1);
    for (int k = 1; k <= kSlotCount; ++k) {
        Widget* slot = slotWidget(k);
        if (!slot) {
            continue;
        }
        slot->setColor(engine::Color3B::white());
        slot->setTouchEnabled(true);
        // Spare slots are hidden: with three garments, slots 1 to 3 are filled and the rest
        // disappear. Garments beyond kSlotCount get no slot.
        if (k > static_cast<int>(clothes.size())) {
            slot->setVisible(false);
            continue;
        }
        const Cloth& cloth = *clothes[k - 1];
        // Slots count from 1 and the array from 0, so slot 3 is entry 2. A slot without an entry
        // is skipped by refreshList().
        _slotCloths[k - 1] = &cloth;
        // onClickItem() finds the garment again through this tag.
        slot->setTag(cloth.ID);
        slot->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickItem(sender, type); });
        slot->setHomeText(wex::WexUtils::pointToString(slot->getPosition()));
        if (Widget* thumb = getChildWidgetByName(slot, "Img_Thumb")) {
            // The thumbnail gets order 1 and the lock order 2, so the lock is drawn on top.
            thumb->setLocalZOrder(1);
            loadPicture(thumb, cloth.Icon, engine::ui::TextureResType::Local);
        }
        // Only picture and place are set here; whether the lock shows is decided in refreshList().
        if (Widget* lock = getChildWidgetByName(slot, "Img_Lock"); lock && isLockable(cloth)) {
            lock->setLocalZOrder(2);
            loadPicture(lock, cloth.LockType == kVideoLockType ? kVideoLockFrame : kLockFrame,
                        engine::ui::TextureResType::Plist);
            lock->setPosition(kLockPosition);
        }
        if (auto* price =
                dynamic_cast<engine::ui::TextAtlas*>(getChildWidgetByName(slot, "AtlasLabel_Coin"))) {
            price->setString(std::to_string(cloth.Price));
        }
    }
}

// Prepares the "not open yet" notice once and keeps it aside, so showNotOpen() can put the same
// panel back each time.
void SelectClothForm::createNotOpenPanel() {
    Widget* panel = getChildWidgetByName(_root, "Panel_NotOpen_Dialog");
    if (!panel) {
        return;
    }
    panel->setVisible(true);
    _notOpenDialog = getChildWidgetByName(panel, "Img_NotOpen_Dialog");
    if (_notOpenDialog) {
        GTools::getInstance()->layoutCenter(_notOpenDialog);
    }
    if (Widget* ok = getChildWidgetByName(panel, "Btn_Ok")) {
        ok->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended || _isClosing || !_notOpenDialog) {
                return;
            }
            delayExecute(_notOpenDialog, kButtonDelay,
                         [this] { closeFormAction(_notOpenPanel.get(), false, "", "Img_NotOpen_Dialog"); });
        });
    }
    // The reference must be taken before the panel leaves its parent, which could otherwise
    // release the last one and destroy it. It also keeps _notOpenDialog valid while the panel is
    // off screen.
    _notOpenPanel = panel;
    panel->removeFromParentAndCleanup(false);
}

void SelectClothForm::showAskedCloth() {
    _dialog = getChildWidgetByName(_root, "Img_Dialog");
    GTools* tools = GTools::getInstance();
    if (Widget* hero = getChildWidgetByName(_root, "Img_Hero")) {
        tools->layoutRight(hero);
    }
    if (_dialog) {
        // Flattened until the delayed action in createUI() opens it.
        _dialog->setScaleY(0);
        tools->layoutRight(_dialog);
    }
    Widget* icon = getChildWidgetByName(_root, "Img_CLothIcon");
    if (!icon) {
        return;
    }
    RoleArmature* customer = HallForm::currentCustomer();
    const Cloth* asked =
        customer ? ClothClassList::getInstance()->getClothByID(customer->getClothID()) : nullptr;
    if (asked) {
        loadPicture(icon, asked->Icon, engine::ui::TextureResType::Local);
    } else {
        icon->setVisible(false); // no record: an empty bubble rather than a wrong picture
    }
    Widget* dialog = _dialog;
    // The loop belongs to the icon but squashes the whole bubble, every two seconds.
    icon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(kBubbleSquashPause),
                                 engine::CallFunc::create([dialog] { ButtonAction(dialog); }))));
}

void SelectClothForm::showCustomer() {
    RoleArmature* customer = HallForm::currentCustomer();
    Widget* holder = getChildWidgetByName(_root, "Img_Hero");
    if (!customer || !holder) {
        return;
    }
    // A second figure of the same role, so the customer in the hall is not moved or re-parented.
    RoleArmature* hero = RoleArmature::create(customer->_role);
    if (!hero) {
        return;
    }
    holder->addChild(hero);
    // waitAction() fidgets with the figure's own bubble hidden; this form has a bubble of its own
    // for the asked garment.
    hero->waitAction();
    hero->setScale(kHeroScale);
    hero->setPosition(customer->_role->SelectUIPos);
    SoundManage::getInstance()->playSound(customer->_role->HelpSoundID, false, false);
}

// Marks --------------------------------------------------------------------------------

void SelectClothForm::refresh(engine::Ref* object) {
    refreshList(object);
}

// The argument is ignored, so the direct call with null and the notification do the same work.
void SelectClothForm::refreshList(engine::Ref*) {
    const int day = HallForm::savedDay();
    for (int k = 1; k <= kSlotCount; ++k) {
        const Cloth* cloth = _slotCloths[k - 1];
        Widget* slot = slotWidget(k);
        if (!cloth || !slot) {
            continue;
        }
        // Garments that cannot be locked keep the lock and price marks as the layout has them.
        if (isLockable(*cloth)) {
            const bool locked = !Permission::getInstance()->getItemPermission(cloth->ID, PERMISSION_CLOTH);
            setShown(getChildWidgetByName(slot, "Img_Lock"), locked);
            // A garment unlocked by video shows its lock but no price.
            setShown(getChildWidgetByName(slot, "Image_PriceBg"),
                     locked && cloth->LockType != kVideoLockType);
        }
        // The badges follow the slots, not the garments' own day rule.
        const bool earlySlot = k == 3 || k == 4;
        // On day 0 every filled slot that has a badge shows it; on day 1 slots 3 and 4 lose
        // theirs, and from day 2 the others do too.
        setShown(getChildWidgetByName(slot, "Img_Day_Bg"), earlySlot ? day < 1 : day < 2);
    }
}

// Choosing --------------------------------------------------------------------------------

void SelectClothForm::onClickItem(engine::Ref* sender, TouchEventType type) {
    auto* slot = dynamic_cast<Widget*>(sender);
    const Cloth* cloth = slot ? ClothClassList::getInstance()->getClothByID(slot->getTag()) : nullptr;
    if (_isClosing || !cloth) {
        return;
    }
    // Locks are checked on the press only. The release branch does not ask again, so each refusal
    // in handleLock() first puts the slot through restoreAndDisableWidget().
    if (type == TouchEventType::Began && handleLock(slot, *cloth)) {
        return;
    }
    if (type == TouchEventType::Began) {
        ButtonAction(slot);
        SoundManage::getInstance()->playSound(kClickSound, false, false);
    } else if (type == TouchEventType::Ended) {
        chooseCloth(slot, *cloth);
    }
}

// Returns true when the press was used up by a lock, and false when the garment may be chosen.
bool SelectClothForm::handleLock(Widget* slot, const Cloth& cloth) {
    if (!isLockable(cloth)) {
        return false;
    }
    // The day rule comes before the permission: a garment with index 4 is refused on day 1 even if
    // it has been unlocked.
    if (isNotYetOpen(cloth, HallForm::savedDay())) {
        restoreAndDisableWidget(slot, kLockedSlotHomeSeconds);
        showNotOpen(cloth);
        return true;
    }
    if (Permission::getInstance()->getItemPermission(cloth.ID, PERMISSION_CLOTH)) {
        return false;
    }
    restoreAndDisableWidget(slot, kLockedSlotHomeSeconds);
    if (cloth.LockType == kVideoLockType) {
        playVideo(cloth.Key);
    } else if (UnlockForm* unlock = UnlockForm::create(cloth.ID, PERMISSION_CLOTH)) {
        unlock->show();
    }
    return true;
}

void SelectClothForm::showNotOpen(const Cloth& cloth) {
    Widget* panel = _notOpenPanel.get();
    if (!panel) {
        return;
    }
    loadPicture(getChildWidgetByName(panel, "Img_Cloth_Icon"), cloth.Icon, engine::ui::TextureResType::Local);
    // The same split as in isNotYetOpen(): index 2 and 3 get the day 2 picture, later ones the day
    // 3 picture.
    loadPicture(getChildWidgetByName(panel, "Img_Day"),
                cloth.Index == 2 || cloth.Index == 3 ? kDay2Frame : kDay3Frame,
                engine::ui::TextureResType::Plist);
    // Shown already (or still closing): only its pictures change and it opens again.
    if (panel->getParent()) {
        if (_notOpenDialog) {
            // Ends a closing movement still under way, which would otherwise compete with the new
            // opening.
            _notOpenDialog->stopAllActions();
        }
    } else {
        addChild(panel, kNotOpenZ);
    }
    showFormAction(panel, "", "Img_NotOpen_Dialog", 1.0f);
}

void SelectClothForm::chooseCloth(Widget* slot, const Cloth& cloth) {
    if (!beginClosing()) {
        return;
    }
    // Undoes the squash that ButtonAction() may have left on the slot.
    slot->setScale(1.0f);
    // Stored before the delay, so the choice is in place when the measurement form opens.
    Player::getInstance()->setClothID(cloth.ID);
    delayExecute(slot, kChoiceDelay, [this] {
        SoundManage::getInstance()->stopMusic();
        // Fetched before the form is removed. Removal can destroy the form, so afterwards only
        // this local is used; without a running game scene the pop-up just goes away.
        GameScene* day = GameScene::running();
        removeFromParentAndCleanup(true);
        if (day) {
            day->showWinForm(WINDOW_MEASUREMENT);
        }
    });
}

// Closing ------------------------------------------------------------------------------

bool SelectClothForm::beginClosing() {
    if (_isClosing) {
        return false;
    }
    // Nothing here sets this back, so the form serves for a single choice.
    _isClosing = true;
    return true;
}

// Does what the close button does, but without the button's delay.
void SelectClothForm::closeForm(engine::Ref*) {
    if (beginClosing()) {
        dropOrder();
    }
}

// Does not check _isClosing itself; callers must have won beginClosing() first, or the order could
// be reset after a garment was chosen.
void SelectClothForm::dropOrder() {
    closeFormAction(_root, true, "", "Image_Bg");
    Player::getInstance()->reset();
}

// Slot numbers start at 1, so k = 3 looks for "Img_Item3".
Widget* SelectClothForm::slotWidget(int k) const {
    char name[16];
    std::snprintf(name, sizeof(name), "Img_Item%d", k);
    return getChildWidgetByName(_root, name);
}
