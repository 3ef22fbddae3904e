// The decorating step: building the screen, the sticker classes and their
// locks, dropping stickers on the garment, moving and throwing them away,
// and recording them on Next.
#include "Workshop/DecorationForm.h"

#include <algorithm>
#include <string>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Entity/Player.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/UIGuideForm.h"
#include "UI/UnlockForm.h"
#include "Workshop/ClothRender.h"
#include "Workshop/DecorationNode.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kStickerTakenSound = 25;
constexpr int kStickerPlacedSound = 47;
constexpr int kStandCount = 3;
constexpr float kGuideDelay = 0.3f;
constexpr float kTrashJumpSeconds = 0.4f;
constexpr float kTrashHideDelay = 0.5f;
// Added to the bin's world point before the conversion to the sticker's parent, so a thrown
// sticker lands 30 units above that point.
const engine::Vec2 kTrashLanding{0, 30};

// Per stand: its centre widget and which props show.
struct Stand {
    const char* centre;
    bool hanger;
    bool firstStand;
    bool secondStand;
    bool table;
};
// The row index is the garment's DecorationStand. Row 0, the hanger without a table, is also the
// fallback for a missing garment or an unknown stand number.
constexpr Stand kStands[kStandCount] = {
    {"Img_Center_1", true, false, false, false},
    {"Img_Center_2", false, true, false, true},
    {"Img_Center_3", false, false, true, true},
};

// The home is a position in the parent's space, kept on the node as text. Storing it again moves
// the place a later restoreWidgetPosition brings the node back to, so call this after the node has
// been laid out.
void storeHome(engine::Node* node) {
    if (node) {
        node->setHomeText(wex::WexUtils::pointToString(node->getPosition()));
    }
}

void setShown(engine::Node* root, const char* name, bool shown) {
    if (Widget* widget = Form::getChildWidgetByName(root, name)) {
        widget->setVisible(shown);
    }
}

engine::Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

} // namespace

DecorationForm* DecorationForm::create(const ClothClassList* catalogue) {
    return engine::createObject<DecorationForm>(catalogue);
}

// The catalogue is borrowed and may be null; catalogue() then falls back to the shared one. The
// observer's lambda holds this form, which is why the destructor has to remove it.
DecorationForm::DecorationForm(const ClothClassList* catalogue)
    : Form(WINDOW_DECORATION), _catalogue(catalogue) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_DECORATION);
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_DECORATION_EXTRA);
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { refresh(sender); }, ENotify_RefreshItem);
}

DecorationForm::~DecorationForm() {
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_RefreshItem);
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_DECORATION, false);
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_DECORATION_EXTRA, true);
}

const ClothClassList& DecorationForm::catalogue() const {
    return _catalogue ? *_catalogue : *ClothClassList::getInstance();
}

bool DecorationForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

void DecorationForm::createUI() {
    Player* player = Player::getInstance();
    _material = catalogue().getMaterialByID(player->getMaterialID());
    _cloth = catalogue().getClothByID(player->getClothID());
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    // placeSticker uses a world point directly as a position in this layer. The layer therefore
    // has to stay at the origin, unmoved and unscaled, or stickers would land away from the
    // finger.
    _garmentLayer = engine::Layer::create();
    _garmentLayer->setAnchorPoint({0, 0});
    _garmentLayer->setPosition(0, 0);
    _root->addChild(_garmentLayer, kGarmentLayerZ);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(_root);
    if (Widget* background = getChildWidgetByName(_root, "Image_Bg")) {
        background->setPosition(_winSize.width / 2, _winSize.height / 2);
        tools->layoutScale(background);
    }
    createTools();
    // The stand comes before the garment: createStand sets _workPoint to the stand's centre, and
    // createGarment then shifts that point and places the garment by it.
    createStand();
    createGarment();
    // Set last, because the class, slot and sticker callbacks ignore touches while this is zero.
    _isReady = 1;
}

void DecorationForm::createStand() {
    // No garment gives stand 0, which is in range, so the warning below is reached only with a
    // real _cloth. A DecorationStand of 3 is logged and becomes 0.
    int stand = _cloth ? _cloth->DecorationStand : 0;
    if (stand < 0 || stand >= kStandCount) {
        engine::logWarning("DecorationForm: garment %d has no stand %d; it hangs on the rack", _cloth->ID,
                           stand);
        stand = 0;
    }
    const Stand& props = kStands[stand];
    setShown(_root, "Img_YiJia", props.hanger);
    setShown(_root, "Img_Zhijia_1", props.firstStand);
    setShown(_root, "Img_Zhijia_2", props.secondStand);
    // A stand that stands on the table has a table of its own under its centre,
    // so the table moves with the centre on every window shape.
    for (const Stand& each : kStands) {
        // Every centre is visited so that the tables of the stands not in use are hidden too. For
        // stand 1, the table under Img_Center_2 shows and the other two do not.
        setShown(getChildWidgetByName(_root, each.centre), "Img_Zhuozi", &each == &props && props.table);
    }
    if (Widget* centre = getChildWidgetByName(_root, props.centre)) {
        const engine::Vec2& p = centre->getPosition();
        // The centre is scaled to the window on each axis: with factors 1.2 and 1.0, a centre at
        // (400, 300) moves to (480, 300), and that becomes the work point.
        centre->setPosition(p.x * GAME_SCALE_X, p.y * GAME_SCALE_Y);
        _workPoint = centre->getPosition();
    }
}

void DecorationForm::createTools() {
    GTools* tools = GTools::getInstance();
    _toolsBg = getChildWidgetByName(_root, "Img_Tools_Bg");
    if (_toolsBg) {
        tools->layoutTop(_toolsBg);
        tools->layoutRight(_toolsBg);
        elasticPanelAction(_toolsBg, [] {});
        for (int i = 0; i < kClassCount; ++i) {
            Widget* button = getChildWidgetByName(_toolsBg, "Btn_Tools_Class" + std::to_string(i + 1));
            if (!button) {
                continue;
            }
            // Widget names count from 1 and tags from 0, so Btn_Tools_Class1 gets tag 0. The touch
            // callback passes the tag to getDecorationByClass as the class number.
            button->setTag(i);
            storeHome(button);
            button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
                onTouchClassToolsCallback(sender, type);
            });
        }
    }
    _toolsPanel = getChildWidgetByName(_root, "Img_Tools_Panel");
    if (_toolsPanel) {
        tools->layoutTop(_toolsPanel);
        // Stored after the layout call, so the home is the panel's place in this window. Opening a
        // class changes the panel's x; starting to drag a sticker sends it back here.
        storeHome(_toolsPanel);
    }
    for (int i = 0; i < kSlotCount; ++i) {
        Widget* item = getChildWidgetByName(_toolsPanel, "Img_Tools_Item" + std::to_string(i + 1));
        // A missing widget is stored as null as well, which keeps the index in _items equal to the
        // slot number used with _classItems.
        _items.push_back(item);
        if (!item) {
            continue;
        }
        item->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchItemCallback(sender, type); });
        storeHome(item);
    }
    _nextButton = getChildWidgetByName(_root, "Button_Next");
    if (_nextButton) {
        // Next stays hidden and disabled until placeSticker adds the first sticker, since there is
        // nothing to record before that.
        _nextButton->setVisible(false);
        _nextButton->setEnabled(false);
        _nextButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchNextCallback(sender, type); });
        tools->layoutRight(_nextButton);
    }
    setShown(_root, "Img_Hand", false);
    _trash = getChildWidgetByName(_root, "Img_Trash");
    if (_trash) {
        _trash->setVisible(false);
    }
}

// The garment stands so that its decoration centre is on the stand's centre.
void DecorationForm::createGarment() {
    if (!_cloth) {
        engine::logWarning("DecorationForm: no record for garment %d", Player::getInstance()->getClothID());
        return;
    }
    Widget* layout = engine::ui::LayoutLoader::load(_cloth->UIWidget);
    if (layout) {
        _garmentLayer->addChild(layout, 1);
        GTools::getInstance()->adjustLayoutPostion(layout);
        hideWidgetItem(layout);
        Widget* preview = getChildWidgetByName(layout, "Img_Preview");
        Widget* centre = getChildWidgetByName(preview, "Img_Decoration_Center");
        if (preview && centre) {
            // The distance from the preview's middle up to its decoration centre. With a preview
            // 600 high and the centre at y 380, the offset is 380 - 300 = 80.
            _centerOffsetY = centre->getPositionY() - 0.5f * preview->getContentSize().height;
        } else {
            engine::logWarning("DecorationForm: %s has no Img_Preview/Img_Decoration_Center",
                               _cloth->UIWidget.c_str());
        }
    }
    // Lowering the garment by the offset brings its decoration centre, rather than its middle, to
    // the stand's centre: an offset of 80 moves a work point at y 500 to 420.
    _workPoint.y -= _centerOffsetY;
    Widget* decorationPanel = getChildWidgetByName(layout, "Panel_Decoration");
    if (decorationPanel) {
        decorationPanel->setPosition(_workPoint);
        decorationPanel->setVisible(false);
    }
    // Null when the garment picture cannot be made; isOverGarment then answers false for every
    // point, so no sticker can be dropped.
    _clothRender = engine::createObject<ClothRender>();
    if (_clothRender) {
        _clothRender->setPosition(_workPoint);
        _garmentLayer->addChild(_clothRender, 0);
    }
    if (_cloth->DecorationStand == 0) {
        if (Widget* standPanel = getChildWidgetByName(layout, "Panel_Decoration_Stand")) {
            standPanel->setOpacity(0);
            standPanel->setPosition(_workPoint);
            standPanel->setVisible(true);
        }
    }
    // Block names are the prefix and a number from 1: a count of 3 looks up prefix1, prefix2 and
    // prefix3. Names that are absent or not panels are passed over.
    for (int n = 1; n <= _cloth->DecorationBlockCount; ++n) {
        const std::string name = _cloth->DecorationBlockNamePrefix + std::to_string(n);
        if (auto* block = dynamic_cast<engine::ui::Panel*>(getChildWidgetByName(decorationPanel, name))) {
            block->setBackgroundOpacity(0);
        }
    }
}

// Null means the class has no sticker for this slot: with five in the class, slots 0 to 4 are
// filled and slot 5 gives null. The slot must not be negative.
const Decoration* DecorationForm::decorationInSlot(int slot) const {
    return slot < static_cast<int>(_classItems.size()) ? _classItems[slot] : nullptr;
}

// A sticker is locked when its record says so and the player holds no permission for it. The
// caller must pass a record, not null.
bool DecorationForm::isLocked(const Decoration* decoration) const {
    return decoration->IsLock != 0 &&
           !Permission::getInstance()->getItemPermission(decoration->DecorationID, PERMISSION_DECORATION);
}

void DecorationForm::onTouchClassToolsCallback(engine::Ref* sender, TouchEventType type) {
    if (!_isReady || type != TouchEventType::Ended) {
        return;
    }
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    _classIndex = static_cast<Widget*>(sender)->getTag();
    // The list is kept for later, because refresh works out the locks from it without asking for
    // the class again.
    _classItems = catalogue().getDecorationByClass(_classIndex);
    for (int i = 0; i < kSlotCount; ++i) {
        auto* item = dynamic_cast<engine::ui::ImageView*>(_items[i]);
        if (!item) {
            continue;
        }
        const Decoration* decoration = decorationInSlot(i);
        // A class shorter than the panel leaves its last slots empty.
        item->setVisible(decoration != nullptr);
        item->setTouchEnabled(decoration != nullptr);
        if (decoration) {
            item->loadTexture(decoration->UIIcon);
            // The tag carries the sticker's ID to onTouchItemCallback and placeSticker, which know
            // the slot by nothing else.
            item->setTag(decoration->DecorationID);
        }
    }
    // The locks are set after the slots are refilled, so they belong to the new class and not to
    // the one shown before.
    refresh(nullptr);
    if (_toolsPanel && _toolsBg) {
        // Moves the panel to the left edge of the toolbar, changing x alone and leaving the height
        // set by the layout.
        _toolsPanel->setPositionX(_toolsBg->convertToWorldSpace({0, 0}).x);
        elasticPanelAction(_toolsPanel, [] {});
    }
    delayExecute(this, kGuideDelay, [this] {
        // The scene and its guide form are looked up when the delay ends, not when the button is
        // tapped, as either may be absent by then.
        GameScene* day = GameScene::running();
        if (_items[0] && _clothRender && day && day->getGuideForm()) {
            day->getGuideForm()->showSlideGuide(worldPoint(_items[0]), worldPoint(_clothRender));
        }
    });
}

void DecorationForm::refresh(engine::Ref*) {
    // This also runs on the ENotify_RefreshItem notification, which can arrive before a class has
    // been picked; a negative index means there are no slots to update yet.
    if (_classIndex < 0) {
        return;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const Decoration* decoration = decorationInSlot(i);
        if (!_items[i] || !decoration) {
            continue;
        }
        if (Widget* lock = getChildWidgetByName(_items[i], "Img_Item_Lock")) {
            lock->setVisible(isLocked(decoration));
            const engine::Size& size = _items[i]->getContentSize();
            lock->setPosition(size.width / 2, size.height / 2);
        }
    }
}

void DecorationForm::onTouchItemCallback(engine::Ref* sender, TouchEventType type) {
    if (!_isReady) {
        return;
    }
    auto* item = static_cast<Widget*>(sender);
    const Decoration* decoration = catalogue().getDecorationByID(item->getTag());
    if (!decoration) {
        restoreWidgetPosition(item, 0);
        return;
    }
    // Tested ahead of the switch, so a locked sticker does not follow the finger; the touch opens
    // the unlock form instead.
    if (isLocked(decoration)) {
        restoreAndDisableWidget(item, 0.5f);
        UnlockForm::create(decoration->DecorationID, PERMISSION_DECORATION)->show();
        return;
    }
    engine::Node* parent = item->getParent();
    switch (type) {
    case TouchEventType::Began:
        // The panel goes home before the touch point is converted, because the slot sits inside
        // it. Converting first would let the panel's move carry the slot away from the finger.
        restoreWidgetPosition(_toolsPanel, 0);
        item->setPosition(parent->convertToNodeSpace(item->getTouchBeganPosition()));
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        break;
    case TouchEventType::Moved:
        item->setPosition(parent->convertToNodeSpace(item->getTouchMovePosition()));
        break;
    case TouchEventType::Ended: {
        const engine::Vec2 release = item->getTouchEndPosition();
        item->setPosition(parent->convertToNodeSpace(release));
        // The cheap count test comes first, so a full garment skips reading the texture. A drop
        // that fails either test leaves no sticker behind.
        if (static_cast<int>(_vDecorationData.size()) < kMaxStickers && isOverGarment(release)) {
            placeSticker(item, release);
        }
        // The slot's picture goes home after every drop, placed or not; the garment gets a
        // separate DecorationNode, so the same sticker can be dragged out again.
        restoreWidgetPosition(item, 0);
        break;
    }
    case TouchEventType::Canceled:
        restoreWidgetPosition(item, 0);
        break;
    }
}

bool DecorationForm::isOverGarment(const engine::Vec2& worldPoint) const {
    // Any alpha above zero counts as garment, and points outside the picture read as zero. Each
    // test copies the texture, so the callbacks ask on release and not during the move.
    return _clothRender && _clothRender->getColorInRender(worldPoint).a != 0;
}

void DecorationForm::placeSticker(Widget* item, const engine::Vec2& worldPoint) {
    SoundManage* sound = SoundManage::getInstance();
    sound->playSound(kStickerTakenSound, false, false);
    _decorationID = item->getTag();
    DecorationNode* sticker = engine::createObject<DecorationNode>();
    sticker->setDecorationID(_decorationID);
    sticker->setPosition(worldPoint);
    // The drop point becomes the sticker's first home, so a later drag that ends off the garment
    // has a valid place to return to.
    storeHome(sticker);
    _garmentLayer->addChild(sticker, kStickerZ);
    sticker->addTouchEventListener(
        [this](engine::Ref* node, TouchEventType type) { onTouchDecorationItemCallback(node, type); });
    // The list holds a plain pointer while the layer owns the node, so an entry has to go before
    // its node does, as in throwAway.
    _vDecorationData.push_back({_decorationID, sticker});
    // Done only while the button is hidden, so further stickers do not start the repeating action
    // on top of the running one.
    if (_nextButton && !_nextButton->isVisible()) {
        _nextButton->setVisible(true);
        _nextButton->setEnabled(true);
        RepeatButtonAction(_nextButton);
    }
    sound->playSound(kStickerPlacedSound, false, false);
    // Counts of 0, 3 and 6 play the effect, which is every third drop. Throwing a sticker away
    // does not lower the count.
    if (_placeCount % 3 == 0) {
        RoleArmature::playRandomFinishEffect();
    }
    _placeCount += 1;
}

void DecorationForm::onTouchDecorationItemCallback(engine::Ref* sender, TouchEventType type) {
    if (!_isReady) {
        return;
    }
    auto* sticker = static_cast<DecorationNode*>(sender);
    const engine::Vec2 touchPoint = sticker->getTouch()->getLocation();
    const engine::Vec2 p = sticker->getParent()->convertToNodeSpace(touchPoint);
    switch (type) {
    case TouchEventType::Began:
        sticker->setPosition(p);
        if (_trash) {
            _trash->setVisible(true);
            ButtonAction(_trash);
        }
        break;
    case TouchEventType::Moved:
        sticker->setPosition(p);
        break;
    case TouchEventType::Ended:
        sticker->setPosition(p);
        // The bin is tested before the garment, so a sticker overlapping both is thrown away. The
        // early return leaves the bin visible; throwAway hides it once the sticker has landed.
        if (checkCollisionTrash(sticker)) {
            throwAway(sticker);
            return;
        }
        // A release on the garment makes that point the new home, and the restore below then keeps
        // the sticker there. Off the garment the old home stands, so the sticker goes back to its
        // last good place.
        if (isOverGarment(touchPoint)) {
            storeHome(sticker);
        }
        restoreWidgetPosition(sticker, 0);
        if (_trash) {
            _trash->setVisible(false);
        }
        break;
    case TouchEventType::Canceled:
        restoreWidgetPosition(sticker, 0);
        if (_trash) {
            _trash->setVisible(false);
        }
        break;
    }
}

bool DecorationForm::checkCollisionTrash(DecorationNode* sticker) const {
    if (!_trash || !_trash->isVisible()) {
        return false;
    }
    GTools* tools = GTools::getInstance();
    // Both rectangles are in world space and any overlap counts, so the sticker's edge can reach
    // the bin while the finger is still outside it.
    return tools->toWorldRect(_trash).intersectsRect(tools->toWorldRect(sticker));
}

// Needs a _trash widget, which checkCollisionTrash has confirmed before this is called. The entry
// leaves the list at once, so a sticker still in flight is neither recorded by Next nor counted
// towards the limit.
void DecorationForm::throwAway(DecorationNode* sticker) {
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    auto entry = std::find_if(_vDecorationData.begin(), _vDecorationData.end(),
                              [sticker](const DecorationData& data) { return data._node == sticker; });
    if (entry != _vDecorationData.end()) {
        _vDecorationData.erase(entry);
    }
    // On its way to the bin it takes no more touches.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(sticker);
    const engine::Vec2 landing = sticker->getParent()->convertToNodeSpace(worldPoint(_trash) + kTrashLanding);
    // The jump and the shrinking run together for 0.4 seconds, and then the node removes itself.
    // The bin hides on its own timer at 0.5 seconds, just after the sticker is gone.
    sticker->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::JumpTo::create(kTrashJumpSeconds, landing, _trash->getContentSize().height, 1),
            engine::ScaleTo::create(kTrashJumpSeconds, 0)),
        engine::RemoveSelf::create()));
    _trash->runAction(
        engine::Sequence::create(engine::DelayTime::create(kTrashHideDelay), engine::Hide::create()));
    // With the last sticker gone Next is hidden again; the next drop sees it hidden and brings it
    // back.
    if (_vDecorationData.empty() && _nextButton) {
        _nextButton->setVisible(false);
    }
}

void DecorationForm::onTouchNextCallback(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    if (_vDecorationData.empty()) {
        return;
    }
    // One summary per job: a second tap would record the stickers and score again.
    _nextButton->setEnabled(false);
    _nextButton->stopAllActions();
    _nextButton->setVisible(false);
    addItemsDataToDc();
    showSummary();
    if (GameScene* day = GameScene::running(); day && day->getNavForm()) {
        day->getNavForm()->setIsCanBack(false);
    }
}

void DecorationForm::addItemsDataToDc() {
    if (!_clothRender) {
        return;
    }
    engine::Sprite* display = _clothRender->getSprite();
    for (const DecorationData& data : _vDecorationData) {
        // Positions are stored relative to the garment's display sprite, so they hold wherever a
        // later ClothRender stands. With that sprite's origin at world (200, 100) and no scaling,
        // a sticker at (350, 260) is recorded as (150, 160). The renderer on this screen builds
        // its items once, so it does not draw these a second time.
        auto* item = new ItemData(ITEM_DATA_DECORATION, data._decorationID,
                                  display->convertToNodeSpace(worldPoint(data._node)));
        item->_scale = data._node->getScale();
        item->_rotation = data._node->getRotation();
        Player::getInstance()->addItemData(item);
    }
}
