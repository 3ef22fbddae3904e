// The measuring step: building the screen, the swatches and their locks.
#include "Workshop/MeasurementForm.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/UnlockForm.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::ui::ImageView;
using engine::ui::TextureResType;
using engine::ui::Widget;

namespace {

// Sets up the measuring screen and handles the choice of fabric. createUI draws a target length,
// then has createSwatches fill the swatches, refreshList set their locks and createTools wire the
// dots, tape and tools. Dragging an unlocked swatch over _board passes its record to
// showMaterialOnBoard, which keeps the choice in _selectedMaterial; a locked one leads to a video
// or the coin panel instead. A notification brings control back to refreshList, so locks can
// change while the screen is open.
constexpr int kWorkshopMusic = 5;
constexpr const char* kVideoLockFrame = "ui_videoIcon.png";
constexpr const char* kCoinLockFrame = "ui_lockIcon.png";
const engine::Vec2 kLockPosition{100, 5};

const GMaterial* materialByID(int id) {
    return ClothClassList::getInstance()->getMaterialByID(id);
}

// Locked means that the record asks for a lock and the player holds no permission for it.
// Permission is asked on each call, so a fresh unlock counts without rebuilding the swatches.
bool isLocked(const GMaterial* material) {
    return material->IsLock &&
           !Permission::getInstance()->getItemPermission(material->ID, PERMISSION_MATERIAL);
}

// Multiplies the position by the screen factors, so it must run only once per node: with a factor
// of 1.5, x = 100 becomes 150, and a second call would make it 225.
void scaleToDesign(engine::Node* node) {
    const engine::Vec2& p = node->getPosition();
    node->setPosition(p.x * GAME_SCALE_X, p.y * GAME_SCALE_Y);
}

// Unlike the lookups around it, this needs a node that exists. For swatches it runs after
// scaleToDesign, so that the stored home is the scaled place and not the raw layout one.
void storeHome(engine::Node* node) {
    node->setHomeText(wex::WexUtils::pointToString(node->getPosition()));
}

} // namespace

MeasurementForm* MeasurementForm::create() {
    return engine::createObject<MeasurementForm>();
}

MeasurementForm::MeasurementForm() : Form(WINDOW_MEASUREMENT) {
    // The callback captures this, so the destructor has to remove the observer; otherwise a later
    // notification would call into a destroyed form.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { refreshList(sender); }, ENotify_RefreshItem);
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_MEASURE);
    addVideoListener();
}

MeasurementForm::~MeasurementForm() {
    engine::NotificationCenter::getInstance()->removeObserver(this, ENotify_RefreshItem);
    _dotImages.clear();
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_MEASURE, true);
    removeVideoListener();
}

// Reports failure only when the base form fails. If the layout can't be loaded, createUI stops
// early and the form exists without its widgets.
bool MeasurementForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

// The argument is ignored: each refresh goes through all fabrics, whatever object triggered it.
void MeasurementForm::refresh(engine::Ref*) {
    refreshList(nullptr);
}

void MeasurementForm::createUI() {
    SoundManage::getInstance()->playMusic(kWorkshopMusic);
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(_root);
    if (Widget* background = getChildWidgetByName(_root, "Image_Bg")) {
        tools->layoutCenter(background);
        tools->layoutScale(background);
    }
    if (Widget* centre = getChildWidgetByName(_root, "Img_Center")) {
        scaleToDesign(centre);
    }
    if (Widget* toolBar = getChildWidgetByName(_root, "Image_Tools_Bg")) {
        tools->layoutRight(toolBar);
        tools->layoutTop(toolBar);
        elasticPanelAction(toolBar, [] {});
    }
    // rand() % 10 raised to 4 and lowered to 9: 4 comes up half the time.
    _targetLength = std::clamp(std::rand() % 10, kMinLength, kMaxLength);
    _lengthBoard = getChildWidgetByName(_root, "Image_Length_Bg");
    if (_lengthBoard) {
        // The board is parked above the window and slides in at the end of createUI. With a window
        // 640 high and a board 100 high it starts at y = 740 and settles at 640.
        _lengthBoard->setPosition(_winSize.width / 2,
                                  _winSize.height + _lengthBoard->getContentSize().height);
        if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(
                getChildWidgetByName(_lengthBoard, "AtlasLabel_Length"))) {
            label->setString(std::to_string(_targetLength));
        }
    }
    // The board is looked up before createSwatches runs, because the guide started there points at
    // it.
    _board = dynamic_cast<ImageView*>(getChildWidgetByName(_root, "Image_Material"));
    _scroll = dynamic_cast<ImageView*>(getChildWidgetByName(_board, "Img_Scroll"));
    createSwatches();
    refreshList(nullptr);
    createTools();
    // Shows the default fabric, number 1, so the board has a valid choice before any swatch is
    // dragged.
    showMaterialOnBoard(materialByID(_selectedMaterial));
    if (_lengthBoard) {
        _lengthBoard->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f),
            engine::EaseElasticInOut::create(
                engine::MoveTo::create(1.0f, {_winSize.width / 2, _winSize.height}), 0.3f)));
    }
}

void MeasurementForm::createSwatches() {
    GTools* tools = GTools::getInstance();
    for (int i = 1; i <= kMaterialCount; ++i) {
        auto* swatch = dynamic_cast<ImageView*>(getChildWidgetByName(_root, "Img_Cloth" + std::to_string(i)));
        const GMaterial* material = materialByID(i);
        // A missing swatch or record costs only that one fabric. If both are missing, the log
        // names the swatch.
        if (!swatch || !material) {
            engine::logWarning("MeasurementForm: no %s for fabric %d", swatch ? "record" : "swatch", i);
            continue;
        }
        // The tag carries the fabric ID, and onTouchMaterailCallback uses it to find the record
        // again.
        swatch->setTag(i);
        swatch->setTouchEnabled(true);
        swatch->loadTexture(material->MaterialFile);
        swatch->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            onTouchMaterailCallback(sender, type);
        });
        scaleToDesign(swatch);
        storeHome(swatch);
        if (material->IsLock) {
            if (auto* lock = dynamic_cast<ImageView*>(getChildWidgetByName(swatch, "Img_Lock"))) {
                // Only the picture is chosen here: type 1 gets the video icon and other types the
                // coin lock. Whether it is visible is decided by refreshList.
                lock->loadTexture(material->LockType == 1 ? kVideoLockFrame : kCoinLockFrame,
                                  TextureResType::Plist);
                lock->setPosition(kLockPosition);
            }
        }
        // The opening hint runs from the third swatch to the board, so it does not start if that
        // swatch or its record is missing.
        if (i == 3 && _board) {
            if (GameScene* day = GameScene::running()) {
                day->startGuide(tools->toWorldPoint(swatch), tools->toWorldPoint(_board));
            }
        }
        // Swatches start at zero size and ButtonAction follows after 0.2 seconds for odd numbers
        // and 0.1 for even ones, so neighbours take turns.
        swatch->setScale(0);
        swatch->runAction(
            engine::Sequence::create(engine::DelayTime::create(i % 2 == 1 ? 0.2f : 0.1f),
                                     engine::CallFunc::create([swatch] { ButtonAction(swatch); })));
    }
}

void MeasurementForm::createTools() {
    for (int i = 0; i < kDotCount; ++i) {
        Widget* dot = getChildWidgetByName(_root, "Img_Dot" + std::to_string(i));
        if (!dot) {
            engine::logWarning("MeasurementForm: %s has no Img_Dot%d", kLayoutFile, i);
        }
        // A missing dot is stored as null instead of being skipped, so that the position in
        // _dotImages still equals the mark number. Skipping one would shift all later marks.
        _dotImages.push_back(dot);
    }
    for (int i = 0; i < kLineCount; ++i) {
        _lines.push_back(getChildWidgetByName(_root, "Image_Line" + std::to_string(i)));
    }
    _correctMark = getChildWidgetByName(_root, "Image_Line_Correct");
    if (_correctMark) {
        _correctMark->setVisible(false);
    }
    _tapeBar = dynamic_cast<engine::ui::LoadingBar*>(getChildWidgetByName(_root, "Progress_Rule"));
    if (_tapeBar) {
        _tapeBar->setVisible(false);
    }
    _tape = getChildWidgetByName(_tapeBar, "Img_Tape");
    if (_tape) {
        _tape->setTouchEnabled(true);
        _tape->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            onTouchTapCallback(sender, type);
        });
        _tape->setPositionX(dotX(0));
        // The bar is filled up to the tape's position: x = 50 on a bar 500 wide gives 10 percent.
        // The width test avoids a division by zero.
        if (_tapeBar->getContentSize().width > 0) {
            _tapeBar->setPercent(_tape->getPositionX() / _tapeBar->getContentSize().width * 100);
        }
    }
    setRuleIndex(0);
    _scissors = getChildWidgetByName(_root, "Img_Scissors");
    if (_scissors) {
        storeHome(_scissors);
    }
    _rulerTool = getChildWidgetByName(_root, "Image_Tools_Rule");
    _scissorsTool = getChildWidgetByName(_root, "Image_Tools_Scissors");
    // Ruler and scissors share one callback, and a tool missing from the layout is passed over
    // without affecting the other.
    for (Widget* tool : {_rulerTool, _scissorsTool}) {
        if (!tool) {
            continue;
        }
        tool->setTouchEnabled(true);
        storeHome(tool);
        tool->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            onTouchToolsRuleCallback(sender, type);
        });
    }
}

// Works from names and records alone, so it can be called repeatedly in any state of the game
// step. Fabrics whose record has no lock are passed over, and their lock picture is left as it
// was.
void MeasurementForm::refreshList(engine::Ref*) {
    for (int i = 1; i <= kMaterialCount; ++i) {
        const GMaterial* material = materialByID(i);
        if (!material || !material->IsLock) {
            continue;
        }
        Widget* swatch = getChildWidgetByName(_root, "Img_Cloth" + std::to_string(i));
        if (Widget* lock = getChildWidgetByName(swatch, "Img_Lock")) {
            lock->setVisible(isLocked(material));
        }
    }
}

void MeasurementForm::onTouchMaterailCallback(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* swatch = static_cast<Widget*>(sender);
    const GMaterial* material = materialByID(swatch->getTag());
    if (!material) {
        return;
    }
    // The lock is tested before the touch type, so a locked swatch never follows the finger or
    // reaches the board. Type 1 offers a video identified by Key; other types open the coin panel
    // by ID.
    if (isLocked(material)) {
        restoreAndDisableWidget(swatch, 0.5f);
        if (material->LockType == 1) {
            playVideo(material->Key);
        } else {
            openCoinUnlock(material->ID);
        }
        return;
    }
    engine::Node* parent = swatch->getParent();
    switch (type) {
    case engine::ui::TouchEventType::Began:
        swatch->setPosition(parent->convertToNodeSpace(swatch->getTouchBeganPosition()));
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        break;
    case engine::ui::TouchEventType::Moved: {
        swatch->setPosition(parent->convertToNodeSpace(swatch->getTouchMovePosition()));
        GTools* tools = GTools::getInstance();
        if (!_board || !tools->toWorldRect(swatch).intersectsRect(tools->toWorldRect(_board))) {
            break;
        }
        // Fabric is chosen on overlap, not on release. The comparison keeps the effect and the
        // next hint from repeating for the fabric already on the board: at the start that is
        // number 1, so dragging swatch 1 there only sends it back.
        if (material->ID != _selectedMaterial) {
            showMaterialOnBoard(material);
            playOnBoard("animation/effect_wancheng.plist");
            if (GameScene* day = GameScene::running(); day && _rulerTool) {
                day->startGuide(tools->toWorldPoint(_rulerTool), boardPoint());
            }
        }
        restoreAndDisableWidget(swatch, 0.2f);
        break;
    }
    case engine::ui::TouchEventType::Ended:
        swatch->setPosition(parent->convertToNodeSpace(swatch->getTouchEndPosition()));
        restoreWidgetPosition(swatch, 0.2f);
        break;
    case engine::ui::TouchEventType::Canceled:
        restoreWidgetPosition(swatch, 0.2f);
        break;
    }
}

// A null record changes nothing and the earlier choice stands. The ID is stored before the
// pictures are touched, so the choice counts even if the board or scroll picture is absent.
void MeasurementForm::showMaterialOnBoard(const GMaterial* material) {
    if (!material) {
        return;
    }
    _selectedMaterial = material->ID;
    if (_board) {
        _board->loadTexture(material->BgFile);
    }
    if (_scroll) {
        _scroll->loadTexture(material->ScrollFile);
    }
}

// Without a board this returns a default point, so playOnBoard and the guide can use it with no
// test of their own.
engine::Vec2 MeasurementForm::boardPoint() const {
    return _board ? GTools::getInstance()->toWorldPoint(_board) : engine::Vec2{};
}

void MeasurementForm::playOnBoard(const char* particle) {
    addParticleOnNode(particle, this, boardPoint(), 10);
}

// Nothing opens if the panel can't be created. The ID is paired with PERMISSION_MATERIAL, the same
// pair isLocked asks about.
void MeasurementForm::openCoinUnlock(int materialID) {
    if (UnlockForm* unlock = UnlockForm::create(materialID, PERMISSION_MATERIAL)) {
        unlock->show();
    }
}

// Does nothing when no scene is running or it has no menu bar, so a call made then is lost and not
// remembered for later.
void MeasurementForm::setBackAllowed(bool allowed) {
    if (GameScene* day = GameScene::running(); day && day->getNavForm()) {
        day->getNavForm()->setIsCanBack(allowed);
    }
}

void MeasurementForm::hideMenuBarAdPanel() {
    if (GameScene* day = GameScene::running(); day && day->getNavForm()) {
        day->getNavForm()->hideAdPanel();
    }
}
