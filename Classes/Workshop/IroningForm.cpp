// The ironing step: building the screen and the wrinkle masks, the progress,
// the end of the step and Next.
#include "Workshop/IroningForm.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "Entity/Player.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "Workshop/ClothRender.h"
#include "Workshop/SewingWidgets.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr float kNextDelay = 0.3f;
constexpr const char* kDoneParticle = "animation/effect_quanbuwancheng.plist";

// getControlConfig picks a row by kFlatIron or kSteamIron, so the order of the rows has to match
// those constants.
const std::array<IronControlConfig, 2> controlConfig = {{
    {0, 7, 8, "", 1},
    {1, 9, 10, "", 2},
}};

} // namespace

// createClothUI picks one of these with a remainder of 3, so the length here and that number have
// to change together.
const char* const IroningForm::ironBlockFile[3] = {
    "imgs/ironing/ui_iron_mask1.png",
    "imgs/ironing/ui_iron_mask2.png",
    "imgs/ironing/ui_iron_mask3.png",
};

IroningForm* IroningForm::create(const ClothClassList* catalogue) {
    return engine::createObject<IroningForm>(catalogue);
}

// An index other than kSteamIron yields the flat iron's row, so a stray value cannot read past the
// table.
IronControlConfig IroningForm::getControlConfig(int index) {
    return index == kSteamIron ? controlConfig[kSteamIron] : controlConfig[kFlatIron];
}

// Computed in floating point: integer division would make every partly
// ironed mask vanish, and more than six units of work would wrap the byte.
int IroningForm::maskOpacity(int remaining) {
    // Work equal to kMaskFullWork gives 255, half of it gives 127, and none gives 0, an invisible
    // mask. The clamp holds larger or negative amounts within the byte that ironBlock casts to.
    const int opacity = static_cast<int>(static_cast<float>(remaining) / kMaskFullWork * 255.0f);
    return std::clamp(opacity, 0, 255);
}

// The listener and the scene's resources taken here are released in the destructor, so an addition
// to one needs its counterpart in the other.
IroningForm::IroningForm(const ClothClassList* catalogue) : Form(WINDOW_IRONING), _catalogue(catalogue) {
    addVideoListener();
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_IRONING);
}

IroningForm::~IroningForm() {
    // An iron's loop must not outlive the screen it belongs to.
    if (_currentIron >= 0 || _isSteaming) {
        SoundManage::getInstance()->stopSound();
    }
    removeVideoListener();
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_IRONING, true);
}

const ClothClassList& IroningForm::catalogue() const {
    return _catalogue ? *_catalogue : *ClothClassList::getInstance();
}

bool IroningForm::init() {
    return Form::init();
}

void IroningForm::onEnter() {
    Form::onEnter();
    // The screen is built on the first entry instead of in init; the flag keeps a later entry from
    // building a second set of widgets and masks.
    if (!_built) {
        _built = true;
        createUI();
    }
}

UIGuideForm* IroningForm::guide() const {
    GameScene* day = GameScene::running();
    return day ? day->getGuideForm() : nullptr;
}

// Builds in order of need: layoutTools places the centre widget that createGarment aligns the
// panel with, and createGarment collects the blocks that createClothUI covers with masks. A
// missing garment record is only logged; the screen still opens, has no blocks and so finishes at
// once. Without the main layout nothing is built.
void IroningForm::createUI() {
    const int clothID = Player::getInstance()->getClothID();
    _garment = catalogue().getClothByID(clothID);
    if (!_garment) {
        engine::logWarning("IroningForm: no record for garment %d", clothID);
    }
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    GTools::getInstance()->adjustLayoutPostion(_root);
    _garmentLayer = engine::Layer::create();
    _root->addChild(_garmentLayer, 0);
    layoutTools();
    createGarment();
    createClothUI();
    refresh(nullptr);
    updateProgressStatus();
    // Set before the test below, because finishIroning moves the state on to 2 and would otherwise
    // be overwritten.
    _ironingState = 1;
    // A garment without a block to iron is finished as it is.
    if (allClean()) {
        finishIroning();
    }
}

// Each widget is looked up by name and may be absent; its setup is then skipped, and later code
// tests the same pointer.
void IroningForm::layoutTools() {
    GTools* tools = GTools::getInstance();
    const engine::Vec2 middle(_winSize.width * 0.5f, _winSize.height * 0.5f);
    if ((_background = getChildWidgetByName(_root, "Image_Bg"))) {
        _background->setPosition(middle);
        tools->layoutScale(_background);
    }
    if ((_center = getChildWidgetByName(_root, "Img_Center"))) {
        _center->setPosition(middle);
    }
    if ((_toolBar = getChildWidgetByName(_root, "Img_Tools_Bg"))) {
        tools->layoutRight(_toolBar);
        elasticPanelAction(_toolBar, [] {});
        _flatIron = getChildWidgetByName(_toolBar, "Img_Tools_Iron1");
        _steamIron = getChildWidgetByName(_toolBar, "Img_Tools_Iron2");
        hideSubWidgetByName(_toolBar, "Img_Lock");
    }
    if (_flatIron) {
        sewing::storeHome(_flatIron);
        _flatIron->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchIronCallback(sender, type); });
    }
    if (_steamIron) {
        sewing::storeHome(_steamIron);
        _steamIron->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchIron2Callback(sender, type); });
    }
    if ((_nextButton = getChildWidgetByName(_root, "Button_Next"))) {
        // Stays hidden until finishIroning shows it, so the player cannot leave with work left.
        _nextButton->setVisible(false);
        _nextButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchNextCallback(sender, type); });
        tools->layoutRight(_nextButton);
    }
    if ((_progressBg = getChildWidgetByName(_root, "Img_Progress_Bg"))) {
        _progressBg->setVisible(false);
        _progressBg->setPositionX(_winSize.width * 0.5f);
        tools->layoutTop(_progressBg);
        _progressBar = getChildWidgetByName(_progressBg, "Progress_Ironing");
        _progressStatus = getChildWidgetByName(_progressBg, "Img_Progress_Status");
    }
    if ((_hand = getChildWidgetByName(_root, "Img_Hand"))) {
        sewing::storeHome(_hand);
        _hand->setVisible(false);
        _hand->setBright(false);
    }
}

// Puts the picture of the garment on the layer and gathers its iron blocks from the garment's own
// layout. That layout is hidden and serves to tell where the blocks lie.
void IroningForm::createGarment() {
    const engine::Vec2 middle(_winSize.width * 0.5f, _winSize.height * 0.5f);
    _garmentLayout = _garment ? engine::ui::LayoutLoader::load(_garment->UIWidget) : nullptr;
    if (_garmentLayout) {
        _garmentLayer->addChild(_garmentLayout, 1);
        GTools::getInstance()->adjustLayoutPostion(_garmentLayout);
        hideWidgetItem(_garmentLayout);
        _ironPanel = getChildWidgetByName(_garmentLayout, "Panel_Iron");
    }
    if (_ironPanel) {
        // Follows the centre widget where there is one, since the masks take their places from
        // this panel's blocks.
        _ironPanel->setPosition(_center ? _center->getPosition() : middle);
        _ironPanel->setVisible(false);
    } else if (_garment) {
        engine::logWarning("IroningForm: %s has no Panel_Iron", _garment->UIWidget.c_str());
    }
    _clothRender = engine::createObject<ClothRender>();
    if (_clothRender) {
        _clothRender->setPosition(middle);
        _garmentLayer->addChild(_clothRender, 0);
    }
    if (!_garment || !_ironPanel) {
        return;
    }
    // Names are numbered from 1: a count of 3 looks for the prefix followed by 1, 2 and 3.
    for (int i = 1; i <= _garment->IronBlockCount; ++i) {
        char name[128];
        std::snprintf(name, sizeof(name), "%s%d", _garment->IronBlockNamePrefix.c_str(), i);
        Widget* block = getChildWidgetByName(_ironPanel, name);
        if (!block) {
            engine::logWarning("IroningForm: %s has no iron block %s", _garment->UIWidget.c_str(), name);
            continue;
        }
        // The tag keeps the number from the layout less one, while the vector has no gaps: if
        // block 2 is missing, block 3 has tag 2 but index 1.
        block->setTag(i - 1);
        _ironBlocks.push_back(block);
    }
}

// Gives world coordinates, which the caller converts for its own node. The index is a position in
// _ironBlocks and is not checked.
engine::Vec2 IroningForm::blockCentre(int index) const {
    const engine::Rect box = GTools::getInstance()->toWorldRect(_ironBlocks[index]);
    return {box.midX(), box.midY()};
}

// Lays one wrinkle mask over each block found and gives each the garment's full amount of work.
// Record i in _ironData belongs to block i in _ironBlocks, and the two have to stay in step.
void IroningForm::createClothUI() {
    const int work = _garment ? _garment->UseIronCount : 0;
    for (int i = 0; i < static_cast<int>(_ironBlocks.size()); ++i) {
        engine::Sprite* mask = engine::Sprite::create(ironBlockFile[std::rand() % 3]);
        mask->setAnchorPoint({0.5f, 0.5f});
        // Multiplies the mask with the cloth beneath instead of covering it, so the fabric shows
        // through; a texel of zero colour and zero alpha leaves the cloth as it was.
        mask->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::OneMinusSrcAlpha});
        if (_clothRender) {
            mask->setPosition(_clothRender->getSprite()->convertToNodeSpace(blockCentre(i)));
            _clothRender->getRenderSprite()->addChild(mask, kMaskZ);
            _clothRender->refresh();
        }
        _ironData.push_back({i, work, mask});
    }
    if (_clothRender) {
        _clothRender->refresh();
    }
}

// Takes work off one block and fades its mask to match. It does not touch the progress bar or end
// the step; the caller does that with updateProgressStatus, allClean and finishIroning.
void IroningForm::ironBlock(int index, int amount) {
    IronData& data = _ironData[index];
    // Stops at exactly 0, the value the clean tests compare with: 1 unit left less 2 gives 0 and
    // not -1.
    data.remaining = std::max(0, data.remaining - amount);
    data.maskSprite->setOpacity(static_cast<uint8_t>(maskOpacity(data.remaining)));
    if (_clothRender) {
        _clothRender->refresh();
    }
}

bool IroningForm::allClean() const {
    return std::all_of(_ironData.begin(), _ironData.end(),
                       [](const IronData& data) { return data.remaining == 0; });
}

void IroningForm::updateProgressStatus() {
    const auto clean = std::count_if(_ironData.begin(), _ironData.end(),
                                     [](const IronData& data) { return data.remaining == 0; });
    // No block at all counts as every block clean.
    const float percent = _ironData.empty() ? 100.0f : static_cast<float>(clean * 100 / _ironData.size());
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(_progressBar)) {
        bar->setPercent(percent);
    }
    if (auto* status = dynamic_cast<engine::ui::ImageView*>(_progressStatus)) {
        // Chosen by the number of clean blocks and not by the percentage: none gives 4, one gives
        // 5, and two or more give 6, even when others are still creased.
        const int frame = clean == 0 ? 4 : clean == 1 ? 5 : 6;
        status->loadTexture("ui_iron_progress_" + std::to_string(frame) + ".png",
                            engine::ui::TextureResType::Plist);
    }
}

// Ends the step, whether the last block has just been ironed or createUI found nothing to iron.
// Clearing _currentIron marks that no iron is in use, which the destructor checks before it stops
// the sound.
void IroningForm::finishIroning() {
    _ironingState = 2;
    _currentIron = -1;
    if (_nextButton) {
        _nextButton->setVisible(true);
        _nextButton->setEnabled(true);
        _nextButton->setTouchEnabled(true);
        RepeatButtonAction(_nextButton);
    }
    addParticleOnNode(kDoneParticle, this, {_winSize.width * 0.5f, _winSize.height * 0.5f}, kEffectZ);
    RoleArmature::playRandomFinishEffect();
}

void IroningForm::onTouchNextCallback(engine::Ref* sender, TouchEventType type) {
    auto* button = static_cast<Widget*>(sender);
    if (type == TouchEventType::Began) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(kClickSound, false, false);
    } else if (type == TouchEventType::Ended) {
        // The short wait lets the button's press animation play. The callback captures nothing
        // from this form and looks up the running scene when it fires, so it does nothing if there
        // is none.
        delayExecute(this, kNextDelay, [] {
            if (GameScene* day = GameScene::running()) {
                day->showWinForm(WINDOW_DECORATION);
            }
        });
    }
}

// Can be called again after an unlock: the lock is worked out afresh from Permission each time.
// The argument is not used.
void IroningForm::refresh(engine::Ref*) {
    if (!_toolBar) {
        return;
    }
    // Hides the lock found from the tool bar first; only the steam iron's own lock is then shown
    // or hidden according to its unlock key.
    hideSubWidgetByName(_toolBar, "Img_Lock");
    if (Widget* lock = _steamIron ? getChildWidgetByName(_steamIron, "Img_Lock") : nullptr) {
        lock->setVisible(!Permission::getInstance()->isVideoUnlock(kIronUnlockKey));
    }
}
