// The title screen: scenery, logo, start button and the small buttons.
#include "Hall/HomeForm.h"

#include "Entity/AniList.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "UI/GameScene.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kTitleMusic = 3;
constexpr int kStartSound = 1;
constexpr int kOpeningSound = 2;
constexpr int kBirdSound = 9;
constexpr int kLogoLandedSound = 91;
constexpr int kStartAni = 1;
constexpr int kStartPressAni = 2;
constexpr int kLogoAni = 3;
// This movement is played by index in onLogoLanded, while the other armature animations here are
// looked up by name in AniList.
constexpr int kLogoLandedMovement = 3;
constexpr int kLogoZ = 10;
constexpr int kLayoutZ = 6;
constexpr float kStartDelay = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kMiniGameLock = 0.5f;
const engine::Color4B kSkyColour{89, 212, 255, 255};

// The constructor and the destructor both walk this list, so a texture added here is loaded and
// released without further changes.
constexpr const char* kTextures[] = {
    "imgs/skeleton/home/beijing.png",
    "imgs/skeleton/home/shop.png",
    "imgs/skeleton/home/qianjing.png",
    "imgs/skeleton/home/door.png",
};

// Gives the middle in the node's own coordinates, which is where a child has to sit to be centred:
// a 200 x 80 panel gives (100, 40). The node's scale is left out because it applies to the child
// as well.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

// Accepts null, so a layout without one of the sound buttons still works.
void setShown(Widget* button, bool shown) {
    if (button) {
        button->setVisible(shown);
        button->setBright(shown);
    }
}

void pressButton(engine::Ref* sender) {
    Form::ButtonAction(static_cast<Widget*>(sender));
    SoundManage::getInstance()->playSound(Form::kClickSound, false, false);
}

} // namespace

// Returns null only if the scene itself can't be created; if the form fails, the caller gets a
// scene without it.
engine::Scene* HomeForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (HomeForm* home = create()) {
            scene->addChild(home);
        }
    }
    return scene;
}

HomeForm* HomeForm::create() {
    return engine::createObject<HomeForm>();
}

// Loads the title's resources and textures before init() builds the skeletons and armatures that
// draw with them. The destructor releases the same set.
HomeForm::HomeForm() : Form(WINDOW_HOME) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_TITLE);
    for (const char* texture : kTextures) {
        engine::TextureCache::getInstance()->addImage(texture);
    }
}

HomeForm::~HomeForm() {
    for (const char* texture : kTextures) {
        engine::TextureCache::getInstance()->removeTextureForKey(texture);
    }
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_TITLE, true);
}

// The order matters: createPlayer() adds its walker to the layer made by createScenery() and reads
// the road point that createUI() takes from the layout, so both must run first.
bool HomeForm::init() {
    if (!Form::init()) {
        return false;
    }
    SoundManage::getInstance()->playMusic(kTitleMusic);
    if (engine::LayerColor* sky = engine::LayerColor::create(kSkyColour)) {
        addChild(sky, -1);
    }
    createScenery();
    createUI();
    // The direct call puts the first passer-by on the road during init; the schedule below brings
    // the others, 8 seconds apart.
    createPlayer(0);
    schedule([this](float dt) { createPlayer(dt); }, kPlayerInterval, kPlayerKey);
    return true;
}

// Stacks the scenery by z: background 0, door 1, shop 2, bird 3, front 5. The gap at 4 is for the
// walkers, who pass before the shop but behind the front. The layer scales from its lower left
// corner because its anchor is (0, 0).
void HomeForm::createScenery() {
    _sceneryLayer = engine::Layer::create();
    _sceneryLayer->setAnchorPoint({0, 0});
    _sceneryLayer->setScale(GAME_SCALE_X);
    addChild(_sceneryLayer, 0);

    _background = addSkeleton("beijing", 0);
    _background->setAnimation(0, "beijing", true);
    _door = addSkeleton("door", 1);
    _door->setAnimation(0, "door_close_stand", true);
    engine::SkeletonNode* shop = addSkeleton("shop", 2);
    // Plays the clip once and queues the same clip as a loop behind it on track 0; the bird below
    // does the same.
    shop->setAnimation(0, "shop", false);
    shop->addAnimation(0, "shop", true);
    engine::SkeletonNode* bird = addSkeleton("bird", 3);
    bird->setAnimation(0, "bird", false);
    bird->addAnimation(0, "bird", true);
    // The listener doesn't look at the event's data, so every event in the bird's animation plays
    // the sound.
    bird->setEventListener([](engine::TrackEntry*, const engine::SkeletonEventData&) {
        SoundManage::getInstance()->playSound(kBirdSound, false, false);
    });
    engine::SkeletonNode* front = addSkeleton("qianjing", 5);
    front->setAnimation(0, "qianjing", true);
}

engine::SkeletonNode* HomeForm::addSkeleton(const char* name, int z) {
    const std::string stem = std::string("imgs/skeleton/home/") + name;
    engine::SkeletonNode* skeleton = engine::SkeletonNode::create(stem + ".json", stem + ".atlas", 1.0f);
    skeleton->setPosition(0, 0);
    _sceneryLayer->addChild(skeleton, z);
    return skeleton;
}

// Wires up the layout. Nearly every widget is optional and is tested before use, so a layout that
// lacks one loses just that feature.
void HomeForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root, kLayoutZ);
    GTools* tools = GTools::getInstance();
    tools->adjustLayoutPostion(_root);

    _soundOnButton = getChildWidgetByName(_root, "Btn_SoundOn");
    _soundOffButton = getChildWidgetByName(_root, "Btn_SoundOff");
    showSoundButtons();
    for (Widget* button : {_soundOnButton, _soundOffButton}) {
        if (button) {
            tools->layoutTop(button);
            tools->layoutRight(button);
        }
    }
    if (_soundOnButton) {
        _soundOnButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickSoundOnCallback(sender, type); });
    }
    if (_soundOffButton) {
        _soundOffButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickSoundOffCallback(sender, type); });
    }
    Widget* parents = getChildWidgetByName(_root, "Btn_Parent");
    if (parents) {
        parents->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickToParenetsCallback(sender, type); });
        tools->layoutTop(parents);
        tools->layoutLeft(parents);
    }
    if (Widget* collision = getChildWidgetByName(_root, "Panel_Collision")) {
        collision->setScale(GAME_SCALE_X);
    }
    // Of these two images only the positions are used: the first sets the line the walkers follow
    // and where they turn to the shop, the second the point they walk to inside the door.
    if (Widget* road = getChildWidgetByName(_root, "Image_Road")) {
        _roadPoint = road->getPosition();
    }
    if (Widget* door = getChildWidgetByName(_root, "Image_Road1")) {
        _doorPoint = door->getPosition();
    }
    // Must come before the armature is made, since this call finds _logoPanel. The drop takes a
    // second, so the armature is in place when onLogoLanded() needs it.
    dropLogo();
    // Waits as long as the logo drops, so the opening sound comes with the landing.
    delayExecute(this, kLogoDropSeconds,
                 [] { SoundManage::getInstance()->playSound(kOpeningSound, false, false); });
    if (_logoPanel) {
        _logoArmature = AniList::getInstance()->getAnimationArmature(kLogoAni);
    }
    if (_logoArmature) {
        _logoArmature->setPosition(centreOf(_logoPanel));
        _logoPanel->addChild(_logoArmature, 1);
        _logoArmature->getAnimation()->play(AniList::getInstance()->getAnimationName(kLogoAni));
    }
    if (Widget* miniGame = getChildWidgetByName(_root, "Img_MiniGame")) {
        miniGame->setTouchEnabled(true);
        addButtonListener(miniGame, [this] {
            playMiniGame(false, [] { SoundManage::getInstance()->playMusic(kTitleMusic); });
        });
        tools->autoLayoutNode(miniGame, GTools::kLayoutScalePosition);
    }
    hideSubWidgetByName(_root, "Btn_MoreGame");
    // On iOS the parents' button is hidden after it has been placed and given its listener.
    if (parents && WexSDK::getInstance()->isIOS()) {
        parents->setVisible(false);
    }
}

// Starts the logo above the screen and ends it below the top edge. With a height of 640 and a logo
// 200 high, y goes from 840 to 640 - 240 = 400.
void HomeForm::dropLogo() {
    _logoPanel = getChildWidgetByName(_root, "Panel_Logo");
    if (!_logoPanel) {
        return;
    }
    _logoPanel->setLocalZOrder(kLogoZ);
    const float width = _winSize.width;
    const float height = _winSize.height;
    const float logoHeight = _logoPanel->getContentSize().height;
    _logoPanel->setPosition(width * 0.5f, height + logoHeight);
    // The callback is the last step of the sequence, so the start button appears only when the
    // move has ended.
    _logoPanel->runAction(engine::Sequence::create(
        engine::EaseElasticInOut::create(
            engine::MoveTo::create(kLogoDropSeconds, {width * 0.5f, height - 1.2f * logoHeight}), 0.3f),
        engine::CallFunc::create([this] { onLogoLanded(); })));
}

// Switches the logo to its landed movement and brings in the start button. The button gets its
// listener here, so a tap during the drop can't start the day.
void HomeForm::onLogoLanded() {
    if (_logoArmature) {
        _logoArmature->getAnimation()->playByIndex(kLogoLandedMovement);
    }
    SoundManage::getInstance()->playSound(kLogoLandedSound, false, false);
    _startPanel = getChildWidgetByName(_root, "Panel_StartGame");
    if (!_startPanel) {
        return;
    }
    GTools::getInstance()->autoLayoutNode(_startPanel, GTools::kLayoutScalePosition);
    _startArmature = AniList::getInstance()->getAnimationArmature(kStartAni);
    if (_startArmature) {
        _startArmature->setPosition(centreOf(_startPanel));
        _startPanel->addChild(_startArmature, 9);
        _startArmature->getAnimation()->play(AniList::getInstance()->getAnimationName(kStartAni));
        // Grows the button from nothing to full size in a tenth of a second.
        _startArmature->setScale(0);
        _startArmature->runAction(engine::ScaleTo::create(0.1f, 1.0f));
    }
    _startPanel->setTouchEnabled(true);
    _startPanel->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onTouchStartGame(sender, type); });
}

// Starts the day when the finger is lifted. _isStarting is set on the first tap and isn't cleared
// again, as this form is about to be replaced.
void HomeForm::onTouchStartGame(engine::Ref*, TouchEventType type) {
    // One day only: a second tap while the first is on its way does nothing.
    if (type != TouchEventType::Ended || _isStarting) {
        return;
    }
    _isStarting = true;
    _startPanel->setTouchEnabled(false);
    SoundManage::getInstance()->playSound(kStartSound, false, false);
    addParticleOnWidget(kStartParticle, _startPanel);
    if (_startArmature) {
        _startArmature->getAnimation()->play(AniList::getInstance()->getAnimationName(kStartPressAni));
    }
    // Half a second passes before the scene changes, which leaves time for the particles and the
    // pressed animation to be seen.
    delayExecute(_startPanel, kStartDelay, [this] { startGame(); });
}

// Stops the title music, then hands the director a half-second fade that wraps the new scene.
// Without a day scene the title stays on screen.
void HomeForm::startGame() {
    _startPanel->setTouchEnabled(false);
    SoundManage::getInstance()->stopMusic();
    if (GameScene* day = GameScene::scene()) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, day));
    }
}

// Reads the setting from SoundManage instead of remembering which button was tapped, so it serves
// both the first display and each switch. With sound on, only the off button is visible.
void HomeForm::showSoundButtons() {
    const bool soundOn = SoundManage::getInstance()->isSoundOn();
    // Each button shows the action it takes.
    setShown(_soundOnButton, !soundOn);
    setShown(_soundOffButton, soundOn);
}

// Shared by both sound buttons; "on" is the setting the tapped button stands for. The click is
// requested on Began, while the old setting still holds, and the change comes on Ended.
void HomeForm::switchSound(engine::Ref* sender, TouchEventType type, bool on) {
    if (type == TouchEventType::Began) {
        pressButton(sender);
    } else if (type == TouchEventType::Ended) {
        static_cast<Widget*>(sender)->setScale(1.0f);
        // The setting must change before showSoundButtons(), which reads it back to choose the
        // visible button.
        SoundManage::getInstance()->setSoundOn(on);
        showSoundButtons();
    }
}

void HomeForm::onClickSoundOnCallback(engine::Ref* sender, TouchEventType type) {
    switchSound(sender, type, true);
}

void HomeForm::onClickSoundOffCallback(engine::Ref* sender, TouchEventType type) {
    switchSound(sender, type, false);
}

// The click and press effect come on Began, but the mail opens only on Ended.
void HomeForm::onClickToParenetsCallback(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Began) {
        pressButton(sender);
    } else if (type == TouchEventType::Ended) {
        static_cast<Widget*>(sender)->setScale(1.0f);
        WexSDK::getInstance()->showParentsMail();
    }
}
