/*
 * Runs a fishing round on two timers: a one-second clock that counts the time down, and a
 * per-frame tick that fits the rope to the hook, looks for a catch and clears away fish that have
 * crossed. The phase decides whether a tap counts; it goes from countdown to ready, to hook out on
 * a cast, and back to ready once the hook is home. The hook is a child of the rope, so the rope's
 * rotation aims it and its own x is the cast length. A catch passes from catchFish through
 * pullBack to settleCatch, which pays it out and restarts the swing.
 */
#include "MiniGames/MiniFishingScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MiniGames/Fish.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/action/Actions.h"
#include "engine/event/Touch.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

namespace {

constexpr const char* kGainAnimation = "ANI_ZENGYI";
constexpr const char* kLossAnimation = "ANI_JIANYI";
// Both are x positions of the hook along the rope. Their difference, 700, is the divisor in the
// pull times of tick and catchFish, so a change here must be carried over there.
constexpr float kHookHome = 100;
constexpr float kHookReach = 800;

} // namespace

MiniFishingScene* MiniFishingScene::create() {
    return createObject<MiniFishingScene>();
}

Scene* MiniFishingScene::createScene() {
    return createMiniGameScene(create());
}

MiniFishingScene::MiniFishingScene() : MiniBaseLayer(MINI_GAME_FISHING) {
    // The sheet has to be loaded first, because addAnimation looks its frames up in the sprite
    // frame cache. The results are kept so that releaseFish never asks for an animation that was
    // not stored.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/Fishing/Fishing.plist");
    _hasGainAnimation = MiniGTools::addAnimation("fish_ani_zengyi_", kGainAnimation, 99);
    _hasLossAnimation = MiniGTools::addAnimation("fish_ani_jianyi_", kLossAnimation, 99);
}

MiniFishingScene::~MiniFishingScene() {
    MiniGTools::getInstance()->stopAllSound();
}

bool MiniFishingScene::init() {
    return MiniBaseLayer::init() && createUI();
}

// --- Screen ---------------------------------------------------------------

bool MiniFishingScene::createUI() {
    ui::Widget* root = ui::LayoutLoader::load("Minigames/Mini_Game_Fishing.json");
    if (!root) {
        return false;
    }
    addChild(root, 0);
    _gamePanel = root;
    setUpTopBar(root);
    movePauseButtonX(windowSize().width - 33);
    // This must come before addRopeAndHook, which hangs the rope at the _ropeOrigin found here.
    // The tick scheduled below in turn uses the rope and the hook without a null check.
    layOutScenery(root);
    addBubbles();
    addRopeAndHook();
    listenToTouches([this](Touch* touch) { return onTouch(touch); });
    schedule([this](float dt) { tick(dt); }, 0, "frame_tick");
    startGame();
    return true;
}

void MiniFishingScene::layOutScenery(ui::Widget* root) {
    const Size window = windowSize();
    float seaHeight = 0;
    if (ui::Widget* sea = ui::findWidgetByName(root, "Image_Sea")) {
        seaHeight = sea->getContentSize().height;
        mini_layout::stretchToWindowWidth(sea);
    }
    if (ui::Widget* sky = ui::findWidgetByName(root, "Image_Sky")) {
        // The sky fills what the sea leaves free plus an overlap of 40. With a window 640 high, a
        // sea of 300 and a sky image of 190, the vertical scale is (640 - 300 + 40) / 190 = 2.
        const Size size = sky->getContentSize();
        sky->setScale(mini_layout::ratio(window.width, size.width),
                      mini_layout::ratio(window.height - seaHeight + 40, size.height));
        sky->setPositionY(window.height);
    }
    _boat = ui::findWidgetByName(root, "Img_Boat");
    if (_boat) {
        // The boat is centred before its dots are converted; the other way round, the rope and the
        // basket would keep the boat's old place.
        _boat->setPositionX(window.width / 2);
        if (ui::Widget* dot = ui::findWidgetByName(_boat, "Img_Boat_Dot1")) {
            _ropeOrigin = _boat->convertToWorldSpace(dot->getPosition());
        }
        if (ui::Widget* dot = ui::findWidgetByName(_boat, "Img_Boat_Dot2")) {
            _basket = _boat->convertToWorldSpace(dot->getPosition());
        }
    }
}

void MiniFishingScene::addBubbles() {
    ParticleSystem* bubbles = ParticleSystem::create("Minigames/Fishing/effect_diaoyu_paopao.plist");
    if (!bubbles) {
        return;
    }
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(bubbles->getTexture(), 500);
    bubbles->setPosition(windowSize().width / 2, 0);
    batch->addChild(bubbles);
    _gamePanel->addChild(batch, 10);
}

void MiniFishingScene::addRopeAndHook() {
    const char* ropeFile = "Minigames/Fishing/fishrope.png";
    Texture* texture = nullptr;
    // The probe sprite serves only to reach the texture, whose full size the nine-slice needs as
    // its source rectangle.
    if (Sprite* probe = Sprite::create(ropeFile)) {
        texture = probe->getTexture();
    }
    const Size whole = texture ? texture->getContentSize() : Size();
    _rope = NineSliceSprite::create(ropeFile, Rect(Vec2(), whole), Rect(1, 0, 6, 2));
    if (texture) {
        texture->setAliasTexParameters();
    }
    _rope->setContentSize(Size(kHookHome, 2));
    // Anchored at its left end, the rope grows away from the boat when tick changes its width.
    _rope->setAnchorPoint(Vec2(0, 0.5f));
    _rope->setColor(Color3B(0, 0, 0));
    _rope->setPosition(_ropeOrigin);
    _rope->setRotation(90);
    _gamePanel->addChild(_rope, 10);
    // Rotation 90 hangs straight down, and the swing runs 45 degrees to either side. The first
    // leg, from 90 to 135, covers half the angle of the later ones in the same 2.5 s, so it is
    // half as fast.
    _rope->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(2.5f, 135), RotateTo::create(2.5f, 45))));

    _hook = Sprite::createWithSpriteFrameName("fishing_ani_hook.png");
    // The hook hangs by its top edge from the rope's end, and its -90 cancels the rope's 90, so it
    // is upright when the rope is vertical.
    _hook->setAnchorPoint(Vec2(0.5f, 1.0f));
    _hook->setRotation(-90);
    _hook->setPosition(_rope->getContentSize().width, _rope->getContentSize().height / 2);
    _rope->addChild(_hook);
}

void MiniFishingScene::refresh() {
    // Once time is up the label stays at 0, whatever _time was set to in between.
    if (_time < 0 || _timeUp) {
        _time = 0;
    }
    setLabelText(timeLabel(), MiniGTools::intToTime(_time));
    setLabelNumber(coinLabel(), _score);
}

void MiniFishingScene::restartGame() {
    MiniBaseLayer::restartGame();
    // A restart builds a whole new scene object, so nothing of this round has to be reset by hand.
    replaceWithScene(create());
}

void MiniFishingScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
    _rope->pause();
    _hook->pause();
}

void MiniFishingScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
    // A rope stopped for a cast stays stopped.
    if (_hook->getNumberOfRunningActions() > 0) {
        // A hook with actions is in the middle of a cast or a pull; swingAgain resumes the rope
        // when that ends. Resuming the rope here would turn the line while it is out.
        _hook->resume();
    } else {
        _rope->resume();
    }
}

// --- Clock and fish -----------------------------------------------------------

void MiniFishingScene::startGame() {
    _time = kMaxTime;
    _score = 0;
    _phase = kPhaseCountdown;
    _waves = 0;
    _timeUp = false;
    refresh();
    runCountdown(MUSIC_FISH_BG, [this] {
        // The round can end while the countdown is still running, and must not be reopened by it.
        if (_phase != kPhaseOver) {
            _phase = kPhaseReady;
        }
    });
    // Fish swim and the clock runs during the countdown already.
    schedule([this](float) { createWaveFish(); }, 2.0f, "fish_waves");
    schedule([this](float dt) { cunDownTick(dt); }, 1.0f, "clock");
}

void MiniFishingScene::cunDownTick(float) {
    // A time penalty can already have brought _time to 0. The clamp keeps it there, and this tick,
    // not the penalty itself, then ends the round.
    _time = std::max(_time - 1, 0);
    refresh();
    if (_time == 0) {
        // Both timers stop before the panel opens, so no new wave starts and the panel is not
        // asked for again a second later.
        unschedule("fish_waves");
        unschedule("clock");
        _timeUp = true;
        showGameOverPanel();
    }
}

void MiniFishingScene::createWaveFish() {
    // Counting from 0, waves 3, 6, 9 and so on bring two or three fish; the others, wave 0
    // included, bring one.
    const int count = _waves >= 1 && _waves % 3 == 0 ? 2 + (std::rand() & 1) : 1;
    for (int i = 0; i < count; ++i) {
        releaseFish(i == 0);
    }
    ++_waves;
}

void MiniFishingScene::releaseFish(bool first) {
    // The draw is 0 to 99, and fishForDraw turns it into a row index. The fish carries row.id,
    // which catchFish and settleCatch use as an index again, so an id must equal its row's
    // position in the table.
    const FishLevelData& row = fishLevelDatas[fishForDraw(std::rand() % 100)];
    Fish* fish = Fish::create(row.frame, row.id);
    if (!fish) {
        return;
    }
    _gamePanel->addChild(fish, 11);
    const Size size = fish->getContentSize();
    const bool gain = row.kind == FISH_KIND_GAIN_SECONDS;
    if ((row.kind == FISH_KIND_LOSE_SECONDS && _hasLossAnimation) || (gain && _hasGainAnimation)) {
        Sprite* badge = Sprite::create();
        badge->setPosition(gain ? Vec2(0.5f * size.width, 0.5f * size.height)
                                : Vec2(0.7f * size.width, 0.44f * size.height));
        badge->runAction(RepeatForever::create(Animate::create(
            AnimationCache::getInstance()->getAnimation(gain ? kGainAnimation : kLossAnimation))));
        fish->addChild(badge);
    }
    const float y = nextSwimHeight(size.height);
    const float width = windowSize().width;
    Vec2 swim;
    // Five of the ten draws send the fish left. It starts and ends half its width outside the
    // window: at width 1000, a fish 100 wide goes from 1050 to -50. Fish going right are mirrored.
    if (std::rand() % 10 <= 4) {
        fish->setDirection(FISH_SWIMS_LEFT);
        fish->setPosition(width + size.width / 2, y);
        swim = Vec2(-(width + size.width), 0);
    } else {
        fish->setDirection(FISH_SWIMS_RIGHT);
        fish->setScaleX(-1);
        fish->setPosition(-size.width / 2, y);
        swim = Vec2(width + size.width, 0);
    }
    // Later fish of a wave wait 0.1 to 0.39 s, so they do not set off together with the first.
    const float wait = first ? 0 : static_cast<float>(std::rand() % 30) / 100 + 0.1f;
    fish->runAction(Sequence::create(wait > 0 ? DelayTime::create(wait) : nullptr,
                                     MoveBy::create(row.swimTime, swim),
                                     CallFunc::create([this, fish] { onFishFinishAction(fish); })));
    addMovingNode(fish);
}

// Every fish swims at least half the previous fish's height above or below it.
float MiniFishingScene::nextSwimHeight(float height) {
    // The draw needs the previous fish's half height, so that field is overwritten only
    // afterwards.
    _lastFishY = drawSwimHeight(height, _lastFishY, _lastFishHalfHeight);
    _lastFishHalfHeight = height / 2;
    return _lastFishY;
}

void MiniFishingScene::onFishFinishAction(Fish* fish) {
    // This runs inside the fish's own action, so the fish is only marked and hidden here; the next
    // tick takes it out.
    fish->setFinished(true);
    fish->setVisible(false);
}

// --- Casting and catching --------------------------------------------------------

bool MiniFishingScene::onTouch(Touch*) {
    // Taps during the countdown, while the hook is out or after the end are refused, so two casts
    // never overlap.
    if (_phase != kPhaseReady) {
        return false;
    }
    cast();
    return true;
}

void MiniFishingScene::cast() {
    // Pausing the rope freezes its angle, so the hook travels in a straight line. Only the hook
    // moves here; tick stretches the rope after it.
    _rope->pause();
    _phase = kPhaseHookOut;
    const float middle = _rope->getContentSize().height / 2;
    auto* out = Sequence::create(MoveTo::create(3.0f, Vec2(kHookReach, middle)),
                                 MoveTo::create(3.0f, Vec2(kHookHome, middle)),
                                 CallFunc::create([this] { swingAgain(); }));
    out->setTag(kCastTag);
    _hook->runAction(out);
}

Vec2 MiniFishingScene::hookTip() const {
    // Degrees become radians, and y is subtracted because rotation runs clockwise while y points
    // up. At 90 degrees with a rope of 100 and a hook 40 high, the tip is 120 straight below the
    // origin. Fish positions are compared with this point, so _gamePanel's space must match the
    // window's.
    const float angle = _rope->getRotation() * 0.017453292f;
    const float reach = _rope->getContentSize().width + _hook->getContentSize().height / 2;
    return Vec2(_ropeOrigin.x + reach * std::cos(angle), _ropeOrigin.y - reach * std::sin(angle));
}

void MiniFishingScene::tick(float) {
    _rope->setContentSize(Size(_hook->getPositionX(), _rope->getContentSize().height));
    if (_phase == kPhaseHookOut) {
        const Vec2 tip = hookTip();
        const float ropeLength = _rope->getContentSize().width;
        // The cast tag is gone once a pull has begun. Without that test, a tip still outside the
        // window would start another pull on each frame.
        if (_hook->getActionByTag(kCastTag) && (tip.x <= 0 || tip.y < 0 || tip.x >= windowSize().width)) {
            _hook->stopActionByTag(kCastTag);
            // The time grows with the length let out: from 450 it is 5 * 350 / 700 = 2.5 s, from
            // the full 800 it is 5 s.
            pullBack(5 * (ropeLength - kHookHome) / 700, CallFunc::create([this] { swingAgain(); }));
        }
        if (!_caughtFish) {
            // Hook and fish are both tested as squares with their height as side, so the ends of a
            // long fish do not count. A hook 40 high with its tip at (300, 200) covers 280 to 320
            // by 180 to 220. An empty hook can also catch on its way back.
            const float k = _hook->getContentSize().height;
            const Rect hook(tip.x - k / 2, tip.y - k / 2, k, k);
            const auto fish = getMovingNodes();
            for (auto it = fish.rbegin(); it != fish.rend(); ++it) {
                const Node* node = it->get();
                const float f = node->getContentSize().height;
                const Vec2& at = node->getPosition();
                if (hook.intersectsRect(Rect(at.x - f / 2, at.y - f / 2, f, f))) {
                    catchFish(static_cast<Fish*>(it->get()));
                    break;
                }
            }
        }
    }
    // The loop runs over a copy, since removeFish changes the list of moving nodes.
    const auto swimming = getMovingNodes();
    for (const auto& node : swimming) {
        if (static_cast<Fish*>(node.get())->isFinished()) {
            removeFish(static_cast<Fish*>(node.get()));
        }
    }
}

void MiniFishingScene::pullBack(float seconds, FiniteTimeAction* then) {
    const float middle = _rope->getContentSize().height / 2;
    auto* pull = Sequence::create(MoveTo::create(seconds, Vec2(kHookHome, middle)), then);
    pull->setTag(kPullTag);
    _hook->runAction(pull);
    startRopeSound();
}

void MiniFishingScene::startRopeSound() {
    // A catch during a pull starts a second pull. Without this stop, the first loop's id would be
    // overwritten and the loop could no longer be ended.
    stopRopeSound();
    _ropeSoundId = static_cast<int>(MiniGTools::getInstance()->playEffect(MUSIC_ROPE, true));
}

void MiniFishingScene::stopRopeSound() {
    // With sound off the stored id is 0, which passes this test but is ignored by stopEffect.
    if (_ropeSoundId >= 0) {
        MiniGTools::getInstance()->stopEffect(_ropeSoundId);
    }
    _ropeSoundId = -1;
}

// The hook is back: the rope swings again. After the end the phase stays
// over, so a hook that returns then cannot cast or score again.
void MiniFishingScene::swingAgain() {
    _rope->resume();
    if (_phase != kPhaseOver) {
        _phase = kPhaseReady;
    }
    stopRopeSound();
}

void MiniFishingScene::catchFish(Fish* fish) {
    // The fish changes parents; holding it keeps it alive in between.
    _caughtFish = fish;
    // Off the moving list, the fish is out of reach of the sweep in tick, and its children go so
    // that no badge hangs on the hook.
    fish->removeFromParent();
    removeMovingNode(fish);
    fish->removeAllChildren();
    const FishLevelData& row = fishLevelDatas[fish->getFishId()];
    fish->setAnchorPoint(row.hookAnchor);
    // This undoes the mirroring of a fish that swam right, so hookAnchor and hookRotation fit both
    // directions.
    fish->setScaleX(1);
    fish->setRotation(row.hookRotation);
    fish->setPosition(0, _hook->getContentSize().height / 2);
    _hook->addChild(fish);
    // The running cast or pull must go, or its closing callback would set the rope swinging before
    // the fish is in.
    _hook->stopAllActions();
    const float ropeLength = _rope->getContentSize().width;
    // The row's factor stretches the pull: a factor of 2 at length 450 gives 2 * 5 * 350 / 700 = 5
    // s.
    pullBack(row.retractFactor * 5 * (ropeLength - kHookHome) / 700,
             CallFunc::create([this] { settleCatch(); }));
}

void MiniFishingScene::settleCatch() {
    // Emptying the member lets the next cast catch again, while the local reference keeps the fish
    // alive between its two parents.
    RefPtr<Fish> fish = std::move(_caughtFish);
    if (fish) {
        // The world position is taken while the fish still has the hook as parent; it then stays
        // at the same spot on screen when it joins this layer.
        const Vec2 world = fish->getParent()->convertToWorldSpace(fish->getPosition());
        fish->removeFromParent();
        fish->setPosition(convertToNodeSpace(world));
        addChild(fish.get(), 5);
        const FishLevelData& row = fishLevelDatas[fish->getFishId()];
        const Vec2 at = fish->getPosition();
        const int value = row.value;
        MiniGTools* tools = MiniGTools::getInstance();
        switch (row.kind) {
        case FISH_KIND_STARS:
            tools->playEffect(MUSIC_REWARD);
            for (int i = 0; i < value; ++i) {
                flyStar(at, 0.2f, false);
            }
            break;
        case FISH_KIND_GAIN_SECONDS:
            // Any value other than 5 shows the ten-second icon, here and for losses. The clock
            // itself is changed only by the callback.
            flyTimeIcon(at, value == 5 ? "fish_add_5s.png" : "fish_add_10s.png", Vec2(0.5f, 0.5f), 0.2f,
                        [this, value] { onAddTimeCallback(value); });
            break;
        case FISH_KIND_LOSE_SECONDS:
            tools->playEffect(MUSIC_DAMAGE);
            flashDamage();
            flyTimeIcon(at, value == 5 ? "fish_sub_5s.png" : "fish_sub_10s.png", Vec2(0.5f, 0.5f), 0.2f,
                        [this, value] { onSubTimeCallback(value); });
            break;
        }
        Fish* jumping = fish.get();
        // For one second the fish hops to the basket while shrinking and turning, then removes
        // itself. The rope does not wait for this.
        jumping->runAction(
            Sequence::create(Spawn::create(JumpTo::create(1.0f, convertToNodeSpace(_basket), 200, 1),
                                           ScaleTo::create(1.0f, 0), RotateBy::create(1.0f, 360)),
                             CallFunc::create([this, jumping] { removeFish(jumping); })));
    }
    swingAgain();
}

void MiniFishingScene::removeFish(Fish* fish) {
    // Called from the fish's own actions too: it must outlive this frame.
    fish->retain();
    fish->autorelease();
    fish->removeFromParent();
    removeMovingNode(fish);
}

void MiniFishingScene::onAddTimeCallback(int seconds) {
    // The icon may still be flying when the round ends; the final time must not change then.
    if (_phase == kPhaseOver) {
        return;
    }
    // Gains stop at kMaxTime: 117 plus 5 gives 120.
    _time = std::min(_time + seconds, kMaxTime);
    refresh();
    MiniGTools::getInstance()->playEffect(MUSIC_TIME_GAINED);
}

void MiniFishingScene::onSubTimeCallback(int seconds) {
    if (_phase == kPhaseOver) {
        return;
    }
    _time = std::max(_time - seconds, 0);
    refresh();
    MiniGTools::getInstance()->playEffect(MUSIC_TIME_LOST);
}

void MiniFishingScene::flashDamage() {
    const Size window = windowSize();
    Sprite* flash = Sprite::createWithSpriteFrameName("fish_attack_effect.png");
    const Size size = flash->getContentSize();
    flash->setPosition(window.width / 2, window.height / 2);
    // The two axes are scaled separately so the image fills the window at any aspect ratio. Three
    // fades out and in take 0.6 s, then the sprite removes itself.
    flash->setScale(mini_layout::ratio(window.width, size.width),
                    mini_layout::ratio(window.height, size.height));
    addChild(flash, 10);
    flash->runAction(
        Sequence::create(Repeat::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f)), 3),
                         RemoveSelf::create()));
}
