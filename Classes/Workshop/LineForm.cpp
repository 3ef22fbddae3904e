// The marking and cutting step: building the screen, dropping a tool on the
// first dot, following the dots of a stroke, and the Next button.
#include "Workshop/LineForm.h"

#include "Entity/AniList.h"
#include "Entity/ClothClassList.h"
#include "Entity/Player.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "UI/GameScene.h"
#include "Workshop/RepeatSprite.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Builds the marking board once, then tracks progress through two stages that share the same
// state. createUI loads the layout and createTools wires its widgets; a tool dragged until it
// overlaps _targetDot goes to toolReachedTarget, which sets _toolStage to 1 for chalk or 2 for
// scissors and starts the steps of that stage. From then on checkLinkStep moves _linkIndex along
// _stepDots, and resetStepLink empties that list again. Scissors are refused until _isLineDone is
// set, so the chalk stage has to be finished first.
constexpr const char* kChalkHeldFrame = "ani_fenbi.png";
constexpr const char* kChalkBoxFrame = "ui_fenbi_hezi.png";
constexpr int kRefusedSound = 87;
constexpr int kDotReachedSound = 19;
constexpr int kEffectZ = 10;
constexpr float kNextDelay = 0.3f;
const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kWhite{255, 255, 255};

engine::Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

// Saves the current position as text on the node itself, so call it only once the node stands
// where it belongs. A null node is skipped, which lets callers pass a failed lookup straight in.
void storeHome(engine::Node* node) {
    if (node) {
        node->setHomeText(wex::WexUtils::pointToString(node->getPosition()));
    }
}

// Can be null when no game scene is running, so test the result before each use.
GameScene* day() {
    return GameScene::running();
}

} // namespace

LineForm* LineForm::create(const ClothClassList* catalogue) {
    return engine::createObject<LineForm>(catalogue);
}

LineForm::LineForm(const ClothClassList* catalogue) : Form(WINDOW_LINE), _catalogue(catalogue) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_LINE);
}

// Releases the resource set the constructor loaded; the two calls must keep naming the same scene
// constant.
LineForm::~LineForm() {
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_LINE, true);
    SoundManage::getInstance()->stopAllSound();
}

// The fallback is chosen at each call rather than stored, so _catalogue stays null for a form
// created without one.
const ClothClassList& LineForm::catalogue() const {
    return _catalogue ? *_catalogue : *ClothClassList::getInstance();
}

// A layout that fails to load does not fail init: createUI returns early, the widget members stay
// null and the form still counts as created.
bool LineForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

void LineForm::createUI() {
    _fabric = catalogue().getMaterialByID(Player::getInstance()->getMaterialID());
    // A missing fabric record is only logged and _fabric stays null, so code that uses it has to
    // test it.
    if (!_fabric) {
        engine::logWarning("LineForm: no record for fabric %d", Player::getInstance()->getMaterialID());
    }
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(_root);
    _garmentLayer = engine::Layer::create();
    _garmentLayer->setAnchorPoint({0, 0});
    _garmentLayer->setPosition(0, 0);
    _root->addChild(_garmentLayer, kGarmentLayerZ);
    const engine::Vec2 centre{_winSize.width / 2, _winSize.height / 2};
    if (Widget* background = getChildWidgetByName(_root, "Image_Bg")) {
        background->setPosition(centre);
        const engine::Size& size = background->getContentSize();
        // Each axis is stretched on its own to fill the window: a 500 x 400 picture in a 1000 x
        // 600 window gets scales 2 and 1.5. The size test avoids dividing by zero for an empty
        // picture.
        if (size.width > 0 && size.height > 0) {
            background->setScale(_winSize.width / size.width, _winSize.height / size.height);
        }
    }
    _material = getChildWidgetByName(_root, "Panel_Material");
    if (_material) {
        _material->setPosition(centre);
    }
    if (Widget* toolBar = getChildWidgetByName(_root, "Img_Tools_Bg")) {
        tools->layoutRight(toolBar);
        tools->layoutTop(toolBar);
        elasticPanelAction(toolBar, [] {});
    }
    createTools();
    initLinePanel();
}

// The two tools of the tool bar, Next, the hint hand, and the chalk and scissors the player draws with.
void LineForm::createTools() {
    // Both tools share one callback, which tells them apart by the tags set below. A tool without
    // its tag would be treated as the wrong one.
    auto toolListener = [this](engine::Ref* sender, TouchEventType type) {
        onTouchToolsCallback(sender, type);
    };
    _chalkTool = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(_root, "Img_Tools_Chalk"));
    if (_chalkTool) {
        _chalkTool->setTag(kChalkToolTag);
        _chalkTool->addTouchEventListener(toolListener);
        storeHome(_chalkTool);
    }
    _scissorsTool = getChildWidgetByName(_root, "Img_Tools_Scissors");
    if (_scissorsTool) {
        _scissorsTool->setTag(kScissorsToolTag);
        _scissorsTool->addTouchEventListener(toolListener);
        storeHome(_scissorsTool);
        // The scissors start out deaf to touches. Even once touch is enabled, onTouchToolsCallback
        // still refuses them until _isLineDone is set.
        _scissorsTool->setTouchEnabled(false);
    }
    _nextButton = getChildWidgetByName(_root, "Button_Next");
    if (_nextButton) {
        _nextButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchNextCallback(sender, type); });
        _nextButton->setVisible(false);
        GTools::getInstance()->layoutRight(_nextButton);
    }
    _hand = getChildWidgetByName(_root, "Img_Hand");
    storeHome(_hand);
    _chalk = getChildWidgetByName(_root, "Img_Chalk");
    if (_chalk) {
        storeHome(_chalk);
        _chalk->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchChalkCallback(sender, type); });
    }
    _scissors = getChildWidgetByName(_root, "Img_Scissors");
    if (_scissors) {
        storeHome(_scissors);
        _scissors->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchScissorsCallback(sender, type); });
    }
}

// Both stages start from an empty board and a fresh copy of the garment's layout.
void LineForm::clearStage() {
    // The garment is looked up again for each stage, and loadGarmentLayout relies on this having
    // run before it.
    _garment = catalogue().getClothByID(Player::getInstance()->getClothID());
    // _stageImages holds plain pointers to children of _material, so the list is emptied together
    // with the removal of those children below. Keeping the entries would leave checkLinkStep with
    // pointers to removed pictures.
    _stageImages.clear();
    _stageDots.clear();
    _stepDots.clear();
    _targetDot = nullptr;
    _stepIndex = 0;
    _linkIndex = 0;
    if (_material) {
        _material->removeAllChildren();
    }
    if (_garmentLayer) {
        _garmentLayer->removeAllChildren();
    }
    _garmentLayout = nullptr;
}

// Returns the named panel centred and visible, or null when the garment record, the layer, the
// layout file or the panel is missing. In the last case _garmentLayout is already set and
// attached, so a null result does not mean that nothing was loaded.
Widget* LineForm::loadGarmentLayout(const char* panelName) {
    if (!_garment || !_garmentLayer) {
        engine::logWarning("LineForm: no garment record for garment %d", Player::getInstance()->getClothID());
        return nullptr;
    }
    _garmentLayout = engine::ui::LayoutLoader::load(_garment->UIWidget);
    if (!_garmentLayout) {
        return nullptr;
    }
    _garmentLayer->addChild(_garmentLayout);
    GTools::getInstance()->adjustLayoutPostion(_garmentLayout);
    hideWidgetItem(_garmentLayout);
    Widget* panel = getChildWidgetByName(_garmentLayout, panelName);
    if (!panel) {
        engine::logWarning("LineForm: %s has no %s", _garment->UIWidget.c_str(), panelName);
        return nullptr;
    }
    panel->setPosition(_winSize.width / 2, _winSize.height / 2);
    // This has to come after hideWidgetItem, so that the requested panel ends up visible whatever
    // that call did to it.
    panel->setVisible(true);
    return panel;
}

// Pictures must be added in the order in which they are to be revealed, because checkLinkStep
// picks them by their place in _stageImages. Without a board the picture is neither shown nor
// listed.
void LineForm::addStagePicture(engine::Node* picture, int tag) {
    if (!_material) {
        return;
    }
    const engine::Size& size = _material->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    _material->addChild(picture, 2, tag);
    _stageImages.push_back(picture);
}

// Makes the dot the one a dragged tool must touch, and marks it green with a pulse that grows for
// one second and shrinks for one, until its actions are stopped. Passing null leaves no target,
// and then no tool can be placed.
void LineForm::targetDot(Widget* dot) {
    _targetDot = dot;
    if (!dot) {
        return;
    }
    dot->setColor(kGreen);
    dot->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.5f), engine::ScaleTo::create(1.0f, 1.0f))));
}

// Tests the point against the next dot only, so dots count strictly in order and at most one is
// taken per call. Returns true once the last is reached: with three dots, the hits return false,
// false, true. An empty list also returns true, so a caller can't tell "nothing to follow" from
// "finished".
bool LineForm::checkLinkStep(const engine::Vec2& point) {
    if (_linkIndex >= static_cast<int>(_stepDots.size())) {
        return true;
    }
    Widget* dot = _stepDots[_linkIndex];
    // The bounding box is expressed in the space of the dot's parent, so the world point is
    // converted to that space first.
    if (!dot->getBoundingBox().containsPoint(dot->getParent()->convertToNodeSpace(point))) {
        return false;
    }
    dot->setColor(kGreen);
    if (_linkIndex > 0) {
        if (_toolStage == 1) {
            _stepIndex += 1;
            if (_stepIndex - 1 < static_cast<int>(_stageImages.size())) {
                _stageImages[_stepIndex - 1]->setVisible(true);
            }
        } else if (_toolStage == 2 && _linkIndex - 1 < static_cast<int>(_cutLines.size())) {
            _cutLines[_linkIndex - 1]->setColor(kGreen);
        }
    }
    _linkIndex += 1;
    return _linkIndex >= static_cast<int>(_stepDots.size());
}

// Clears the progress of one stroke but leaves _stepIndex alone, so the count of revealed pictures
// carries on into the next stroke. _stepDots has to be filled again before checkLinkStep is used,
// since an empty list reads as finished.
void LineForm::resetStepLink(bool visible) {
    for (Widget* dot : _stageDots) {
        dot->stopAllActions();
        dot->setVisible(visible);
        dot->setColor(kWhite);
    }
    for (RepeatSprite* line : _cutLines) {
        line->removeFromParent();
    }
    _cutLines.clear();
    _stepDots.clear();
    _linkIndex = 0;
}

void LineForm::onTouchToolsCallback(engine::Ref* sender, TouchEventType type) {
    auto* tool = static_cast<engine::ui::ImageView*>(sender);
    const bool isChalk = tool->getTag() == kChalkToolTag;
    switch (type) {
    case TouchEventType::Began:
        // Chalk is refused once placed; scissors are refused while the outline is unfinished or
        // once they are placed. The early return skips the guide and the move to the finger.
        if (isChalk ? _isChalkPlaced : (!_isLineDone || _isScissorsPlaced)) {
            SoundManage::getInstance()->playSound(kRefusedSound, false, false);
            restoreAndDisableWidget(tool, 0.2f);
            return;
        }
        if (isChalk) {
            tool->loadTexture(kChalkHeldFrame, engine::ui::TextureResType::Plist);
        }
        if (!_stageDots.empty() && day()) {
            day()->showCircleGuide(worldPoint(_stageDots.front()));
        }
        tool->setPosition(tool->getParent()->convertToNodeSpace(tool->getTouchBeganPosition()));
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        break;
    case TouchEventType::Moved:
        tool->setPosition(tool->getParent()->convertToNodeSpace(tool->getTouchMovePosition()));
        // Without a dot to drop it on, the tool is never placed.
        if (_targetDot && GTools::getInstance()->toWorldRect(tool).intersectsRect(
                              GTools::getInstance()->toWorldRect(_targetDot))) {
            toolReachedTarget(tool);
        }
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        if (day()) {
            day()->hideCircleGuide();
            day()->hideGuide();
        }
        // A cancelled touch skips the move to the end point; everything else here is cleaned up
        // the same way for both.
        if (type == TouchEventType::Ended) {
            tool->setPosition(tool->getParent()->convertToNodeSpace(tool->getTouchEndPosition()));
        }
        if (isChalk) {
            tool->loadTexture(kChalkBoxFrame, engine::ui::TextureResType::Plist);
        }
        restoreAndDisableWidget(tool, 0.2f);
        break;
    }
}

void LineForm::toolReachedTarget(engine::ui::ImageView* tool) {
    const bool isChalk = tool->getTag() == kChalkToolTag;
    if (day()) {
        day()->hideCircleGuide();
        day()->hideGuide();
    }
    if (!_stageDots.empty()) {
        addParticleOnNode("animation/effect_huaxianwancheng_star.plist", this, worldPoint(_stageDots.front()),
                          kEffectZ);
    }
    SoundManage::getInstance()->playSound(kDotReachedSound, false, false);
    // The flags let each tool start its stage only once, even if overlap is reported again. The
    // pulse and colour are cleared through _targetDot before the stage's steps are shown, while it
    // still names the dot that was touched.
    if (isChalk && !_isChalkPlaced) {
        _isChalkPlaced = true;
        _toolStage = 1;
        _targetDot->stopAllActions();
        _targetDot->setColor(kWhite);
        showLineSteps();
        tool->setTouchEnabled(false);
    } else if (!isChalk && _isLineDone && !_isScissorsPlaced) {
        _isScissorsPlaced = true;
        _toolStage = 2;
        _targetDot->stopAllActions();
        _targetDot->setColor(kWhite);
        showChipsSteps();
        tool->setTouchEnabled(false);
    }
    if (isChalk) {
        tool->loadTexture(kChalkBoxFrame, engine::ui::TextureResType::Plist);
    }
    restoreAndDisableWidget(tool, 0.2f);
}

// Starts a stroke: keeps the distance between tool and finger in _dragOffset, then counts the
// first dot if the tool already stands on it. With the tool at (120, 80) and the finger at (100,
// 50) the offset is (20, 30), so the tool does not jump under the finger.
void LineForm::beginDrawing(Widget* tool, int aniId, int soundId) {
    const engine::Vec2 touch = tool->getTouchBeganPosition();
    _dragOffset = tool->getPosition() - touch;
    tool->setPosition(touch + _dragOffset);
    checkLinkStep(tool->getPosition());
    SoundManage::getInstance()->playSound(soundId, true, true);
    // The still picture is made transparent while the animation stands in for it. The animation is
    // added under kRestoreRemovesTag because endDrawing finds it by that tag.
    tool->setOpacity(0);
    if (engine::Armature* armature = AniList::getInstance()->getAnimationArmature(aniId)) {
        armature->getAnimation()->play(AniList::getInstance()->getAnimationName(aniId), -1, -1);
        const engine::Size& size = tool->getContentSize();
        armature->setPosition(size.width / 2, size.height / 2);
        tool->addChild(armature, 0, kRestoreRemovesTag);
    }
}

// Counterpart of beginDrawing: ends the sound, shows the still picture again and removes the
// animation child. Each stroke that was begun needs it, or the tool stays transparent.
void LineForm::endDrawing(Widget* tool) {
    SoundManage::getInstance()->stopSound();
    tool->setOpacity(255);
    tool->removeChildByTag(kRestoreRemovesTag, true);
}

void LineForm::onTouchNextCallback(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        ButtonAction(static_cast<Widget*>(sender));
        SoundManage::getInstance()->playSound(kClickSound, false, false);
    } else if (type == TouchEventType::Ended) {
        // The scene is looked up when the delay runs out, not when the button is released, because
        // the running scene may have changed in between.
        delayExecute(this, kNextDelay, [] {
            if (day()) {
                day()->showWinForm(WINDOW_SEWING);
            }
        });
    }
}
