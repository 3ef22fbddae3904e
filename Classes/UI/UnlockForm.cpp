/*
 * Sells a single item for saved coins. offer() turns the type and id into a picture, a price and
 * scales; refresh draws these and leaves the price in the coin panel's tag, where buyWithCoins
 * reads it a moment after the tap. unlockSuccess looks the offer up again, unlocks, charges and
 * opens the award pop-up. That pop-up's callback closes this form and tells the other screens to
 * redraw their items.
 */
#include "UI/UnlockForm.h"

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Entity/StoreList.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "UI/AlertDialog.h"
#include "UI/BuySuccessForm.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/PopupLayer.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr float kCoinTestDelay = 0.2f;
constexpr float kDecorationAwardScale = 0.4f;
constexpr float kSmallIconScale = 0.7f;
constexpr int kAwardZ = 10;

// A null widget or one that is not an ImageView is skipped. The Plist type means the name is that
// of a sprite-sheet frame, not of an image file.
void setFrame(Widget* widget, const std::string& frame) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(widget)) {
        image->loadTexture(frame, engine::ui::TextureResType::Plist);
    }
}

} // namespace

UnlockForm* UnlockForm::create(int itemId, int type) {
    return engine::createObject<UnlockForm>(itemId, type);
}

UnlockForm::UnlockForm(int itemId, int type) : Form(WINDOW_UNLOCK), _itemId(itemId), _type(type) {
    // Observing starts before init, so a coin change could call refresh while there is no layout
    // yet; its _root test covers that. The callback captures this, so the destructor must remove
    // it.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { refresh(object); }, ENotify_RefreshCoin);
    hideBanner();
}

UnlockForm::~UnlockForm() {
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_RefreshCoin);
}

bool UnlockForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    hideBanner();
    if (GameScene* day = GameScene::running()) {
        // Only a running working day has this menu bar; over the title screen there is no ad panel
        // to hide.
        if (NavMenuForm* menuBar = day->getNavForm()) {
            menuBar->hideAdPanel();
        }
    }
    return true;
}

void UnlockForm::show() {
    showPopupLayer(this);
}

void UnlockForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    if (Widget* dialog = getChildWidgetByName(_root, "Image_Bg")) {
        GTools::getInstance()->layoutCenter(dialog);
    }
    delayShowNode(getChildWidgetByName(_root, "Img_Title_Bg"), 0.1f, FORM_SHOW_NORMAL, false);
    _coinPanel = getChildWidgetByName(_root, "Img_Unlock_Item1");
    if (_coinPanel) {
        _coinPanel->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::Began) {
                ButtonAction(_coinPanel);
                SoundManage::getInstance()->playSound(kClickSound, false, false);
            } else if (type == TouchEventType::Ended) {
                // Taken off until the test is done, so a second tap cannot pay twice.
                _coinPanel->setTouchEnabled(false);
                // The purchase runs 0.2 s after the release, as a delayed call on this form.
                delayExecute(this, kCoinTestDelay, [this] { buyWithCoins(); });
            }
        });
        delayShowNode(_coinPanel, 0.3f, FORM_SHOW_NORMAL, false);
    }
    Widget* close = getChildWidgetByName(_root, "Btn_Close");
    addButtonListener(close, [this] { closeForm(nullptr); });
    delayShowNode(close, 0.6f, FORM_SHOW_NORMAL, false);
    // Needs _root and _coinPanel, so it comes after both are found and before the opening
    // animation shows the panel.
    refresh(nullptr);
    showFormAction(_root, "PanelGame", "Image_Bg", 1.0f);
}

// Each type has its own table in the catalogue. An unlisted type or an unknown id ends at the
// default Offer with found false, which callers must test before using the rest. A decoration
// priced 200 gives its UIIcon, 200, icon scale 1.0 and award scale 0.4; fabrics and garments get
// an icon scale of 0.7 instead.
UnlockForm::Offer UnlockForm::offer() const {
    const ClothClassList* catalogue = ClothClassList::getInstance();
    switch (_type) {
    case PERMISSION_MATERIAL:
        if (const GMaterial* material = catalogue->getMaterialByID(_itemId)) {
            return {true, material->MaterialFile, material->Price, kSmallIconScale, 1.0f};
        }
        break;
    case PERMISSION_CLOTH:
        if (const Cloth* cloth = catalogue->getClothByID(_itemId)) {
            return {true, cloth->Icon, cloth->Price, kSmallIconScale, 1.0f};
        }
        break;
    case PERMISSION_AVATAR:
        if (const Avatar* avatar = catalogue->getAvatarByID(_itemId)) {
            return {true, avatar->UIIcon, avatar->Price, 1.0f, 1.0f};
        }
        break;
    case PERMISSION_DECORATION:
        if (const Decoration* decoration = catalogue->getDecorationByID(_itemId)) {
            return {true, decoration->UIIcon, decoration->Price, 1.0f, kDecorationAwardScale};
        }
        break;
    default:
        break;
    }
    return {};
}

// Joins two sources: the store row, found by type, gives the title and name pictures, and the
// item's own record gives the icon and price. Without a store row nothing is drawn; without a
// record only the row's pictures are.
void UnlockForm::refresh(engine::Ref*) {
    const Store* store = StoreList::getInstance()->getStoreByID(_type);
    if (!store || !_root) {
        return;
    }
    setFrame(getChildWidgetByName(_root, "Img_Title_Name"), store->UnlockPanelIcon);
    setFrame(getChildWidgetByName(_coinPanel, "Img_Item_Name"), store->UnlockItemNameIcon);
    Widget* icon = getChildWidgetByName(_coinPanel, "Img_Item_Icon");
    if (icon) {
        icon->setScale(1.0f);
    }
    const Offer item = offer();
    if (!item.found) {
        return;
    }
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(icon)) {
        image->loadTexture(item.picture);
        image->setScale(item.iconScale);
    }
    if (auto* price = dynamic_cast<engine::ui::TextAtlas*>(getChildWidgetByName(_coinPanel, "Label_Coin"))) {
        price->setString(std::to_string(item.price));
    }
    if (_coinPanel) {
        // The tag carries the price over to buyWithCoins, so what is tested there is the price
        // last drawn.
        _coinPanel->setTag(item.price);
    }
}

// Runs with the panel's touch off. An item unlocked in the meantime is not paid for again. At a
// price of 100, a player with 100 coins buys and is left with 0, while one with 99 gets the
// message.
void UnlockForm::buyWithCoins() {
    if (Permission::getInstance()->getItemPermission(_itemId, _type)) {
        return;
    }
    const int price = _coinPanel ? _coinPanel->getTag() : 0;
    if (SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0) >= price) {
        unlockSuccess();
        return;
    }
    if (AlertDialog* dialog = AlertDialog::createDialog(kNotEnoughCoinsMessage, false, nullptr)) {
        dialog->show();
    }
    if (_coinPanel) {
        // Only a refused purchase gives the touch back, so the player can try again with more
        // coins.
        _coinPanel->setTouchEnabled(true);
    }
}

void UnlockForm::closeForm(engine::Ref*) {
    closeFormAction(_root, true, "PanelGame", "Image_Bg");
}

// Does the unlocking and charging without testing the balance; buyWithCoins does that first.
void UnlockForm::unlockSuccess() {
    const Offer item = offer();
    // Without a record nothing can be unlocked, so nothing is charged.
    if (!item.found) {
        return;
    }
    SaveManage* saves = SaveManage::getInstance();
    const int coins = saves->getIntSave(SAVE_ID_INT_COIN, 0);
    Permission::getInstance()->unlockItem(_itemId, _type);
    // The total never goes below zero: 250 coins at a price of 100 leave 150, but 30 coins would
    // give -70 and are saved as 0.
    saves->setIntSave(SAVE_ID_INT_COIN, coins - item.price > 0 ? coins - item.price : 0);
    // Posted after the save, so an observer that reads the saved coins gets the new total. This
    // form observes it too and redraws itself.
    engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshCoin);
    // The form may be gone when the award closes, so the callback holds a weak handle instead of
    // this. ENotify_RefreshItem is posted either way, because the item is unlocked whether or not
    // the form still exists.
    auto award = BuySuccessForm::create(
        item.picture, 0,
        [handle = weakHandle()](BuySuccessForm*) {
            if (Form* unlock = Form::fromHandle(handle)) {
                unlock->closeForm(nullptr);
            }
            engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshItem);
        },
        item.awardScale);
    if (award) {
        addChild(award, kAwardZ);
    }
}
