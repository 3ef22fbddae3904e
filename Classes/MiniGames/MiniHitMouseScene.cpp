/*
 * Runs a round of 120 seconds in which mice cross the field and the player strikes lanes.
 * createUI() loads the layout, measures the lanes and starts a countdown, after which a one-second
 * clock and a four-second wave schedule run. Each mouse carries an action that ends in
 * onMouseFinishAction(), while a tap picks a lane and hitCheck() tests the moving nodes against
 * that lane's zone. A mouse leaves the field by escaping, which costs time, or by being knocked
 * out, which sends stars flying. The lane geometry must be measured before anything else uses it.
 */
#include "MiniGames/MiniHitMouseScene.h"

#include <algorithm>
#include <cstdlib>

#include "MiniGames/HitMouse.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/action/Actions.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

namespace {

constexpr const char* kArmature = "HitMouseAni";
constexpr const char* kBurstParticles = "Minigames/HitMouse/effect_dalaoshu_bao_add.plist";
constexpr const char* kStarParticles = "Minigames/HitMouse/effect_dalaoshu_star.plist";
constexpr int kHammerStrike = 0;
constexpr int kHammerIdle = 1;
constexpr float kStartX = -100;
// The hit zone of a lane spans x 650 to 750.
constexpr float kZoneX = 650;
constexpr float kZoneWidth = 100;

} // namespace

MiniHitMouseScene* MiniHitMouseScene::create() {
    return createObject<MiniHitMouseScene>();
}

Scene* MiniHitMouseScene::createScene() {
    return createMiniGameScene(create());
}

// The frames and the armature data are loaded ahead of init(), because the hammer and the mice are
// created from that data by name.
MiniHitMouseScene::MiniHitMouseScene() : MiniBaseLayer(MINI_GAME_HIT_MOUSE) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/HitMouse/hitmouse.plist");
    ArmatureDataManager::getInstance()->addArmatureFile("Minigames/HitMouse/HitMouseAni.json");
}

MiniHitMouseScene::~MiniHitMouseScene() {
    _usedLanes.clear();
    MiniGTools::getInstance()->stopAllSound();
}

bool MiniHitMouseScene::init() {
    return MiniBaseLayer::init() && createUI();
}

bool MiniHitMouseScene::createUI() {
    ui::Widget* root = ui::LayoutLoader::load("Minigames/Mini_Game_HitMouse.json");
    if (!root) {
        return false;
    }
    addChild(root, 0);
    _gamePanel = root;
    setUpTopBar(root);
    layOutField(root);

    const Size window = windowSize();
    _hammer = Armature::create(kArmature);
    if (_hammer) {
        // Needs the _fieldWidth that layOutField() measured: the hammer stands 10 past it. Its
        // scale follows the window height, so a height of 960 gives 960 / 640 = 1.5.
        _hammer->setPosition(_fieldWidth + 10, window.height / 2);
        _hammer->getAnimation()->playByIndex(kHammerIdle);
        _hammer->setScale(window.height / 640);
        addChild(_hammer, 8);
    }
    createParticleBatches();
    listenToTouches([this](Touch* touch) { return onTouch(touch); });
    startGame();
    return true;
}

void MiniHitMouseScene::layOutField(ui::Widget* root) {
    const Size window = windowSize();
    if (ui::Widget* field = ui::findWidgetByName(root, "Image_Bg")) {
        // Only the height is stretched below, so the unscaled width stays valid for the hammer's
        // place and the length of the mouse runs.
        _fieldWidth = field->getContentSize().width;
        field->setScaleY(mini_layout::ratio(window.height, field->getContentSize().height));
    }
    if (ui::Widget* house = ui::findWidgetByName(root, "Image_House")) {
        const Size size = house->getContentSize();
        house->setScale(mini_layout::ratio(window.width - _fieldWidth, size.width),
                        mini_layout::ratio(window.height, size.height));
    }
    for (const char* name : {"Image_Line", "Image_Line_Shadown"}) {
        if (ui::Widget* line = ui::findWidgetByName(root, name)) {
            line->setScaleY(mini_layout::ratio(window.height, line->getContentSize().height));
        }
    }
    if (ui::Widget* board = ui::findWidgetByName(root, "Image_Board")) {
        board->setPositionY(window.height / 2);
        _laneHeight = board->getContentSize().height / 4;
    }
    // The lanes are centred on the window, lane 0 at the bottom. With a window height of 640 and
    // lanes of 100, the lines are 120, 220, 320, 420 and 520.
    _laneLines[0] = window.height / 2 - 2 * _laneHeight;
    for (int i = 1; i <= kLaneCount; ++i) {
        _laneLines[i] = _laneLines[0] + i * _laneHeight;
    }
    for (int lane = 0; lane < kLaneCount; ++lane) {
        _hitZones[lane] = Rect(kZoneX, _laneLines[lane], kZoneWidth, _laneHeight);
    }
}

void MiniHitMouseScene::createParticleBatches() {
    auto batchFor = [this](const char* file) -> ParticleBatchNode* {
        // The model serves only for its texture, which the batch must share with the systems that
        // burst() adds later. If either cannot be created the batch stays null and burst() does
        // nothing.
        ParticleSystem* model = ParticleSystem::create(file);
        ParticleBatchNode* batch =
            model ? ParticleBatchNode::createWithTexture(model->getTexture(), 500) : nullptr;
        if (batch) {
            addChild(batch, 9);
        }
        return batch;
    };
    _burstBatch = batchFor(kBurstParticles);
    _starBatch = batchFor(kStarParticles);
}

void MiniHitMouseScene::refresh() {
    // Once the round is over, seconds still left are dropped and the label shows zero.
    if (_phase == kPhaseOver) {
        _time = 0;
    }
    setLabelText(timeLabel(), MiniGTools::intToTime(_time));
    setLabelNumber(coinLabel(), _score);
}

void MiniHitMouseScene::restartGame() {
    MiniBaseLayer::restartGame();
    // A restart builds a new screen instead of resetting this one, so mice, lanes and schedules
    // begin afresh.
    replaceWithScene(create());
}

void MiniHitMouseScene::startGame() {
    _score = 0;
    _waves = 0;
    _struckLane = -1;
    _time = 120;
    refresh();
    _phase = 0;
    runCountdown(MUSIC_MOUSE_BG, [this] {
        // Both keys are cleared before they are scheduled, so one clock and one wave schedule run
        // at a time.
        unschedule("clock");
        unschedule("waves");
        schedule([this](float dt) { tick(dt); }, 1.0f, "clock");
        schedule([this](float) { createMouseWave(); }, 4.0f, "waves");
        // The schedule first fires after 4 s, so the opening wave is sent by hand.
        createMouseWave();
    });
}

void MiniHitMouseScene::tick(float) {
    // An escape can take _time to 0 between two ticks; the next tick then holds it at 0 and ends
    // the round.
    _time = _time > 0 ? _time - 1 : 0;
    refresh();
    if (_time == 0) {
        unschedule("clock");
        unschedule("waves");
        showGameOverPanel();
    }
}

void MiniHitMouseScene::createMouseWave() {
    // _waves counts the waves sent before this one. A second mouse is possible only when it is a
    // non-zero multiple of 4, so the fifth, ninth and thirteenth waves hold one or two mice with
    // equal chance.
    const int count = _waves >= 1 && _waves % 4 == 0 ? 1 + (std::rand() & 1) : 1;
    _usedLanes.clear();
    for (int i = 0; i < count; ++i) {
        sendMouse(i == 0);
    }
    ++_waves;
}

void MiniHitMouseScene::sendMouse(bool first) {
    const int r = std::rand() % 100;
    // The first four waves bring normal mice only. After that r splits 50 to 30 to 20 between
    // normal mice, lane changers and fast ones.
    const MOUSE kind = r < 50 || _waves < 4 ? MOUSE_NORMAL : r < 80 ? MOUSE_LANE_CHANGER : MOUSE_FAST;
    Mouse* mouse = Mouse::create(kArmature, kind);
    if (!mouse) {
        return;
    }
    mouse->playRunAnimation();
    logDebug("mouse.x=%f,.y=%f,.w=%f,.h=%f", mouse->getPositionX(), mouse->getPositionY(),
             mouse->getContentSize().width, mouse->getContentSize().height);
    // Mice of one wave never share a lane.
    int lane = std::rand() % kLaneCount;
    // Draws until a lane is free. This ends because a wave has at most two mice for four lanes;
    // with more mice than lanes it would loop forever.
    while (std::find(_usedLanes.begin(), _usedLanes.end(), lane) != _usedLanes.end()) {
        lane = std::rand() % kLaneCount;
    }
    _usedLanes.push_back(lane);
    mouse->setPosition(kStartX, getLaneCentre(lane));
    _gamePanel->addChild(mouse, 3);

    // The second mouse of a wave starts 0.2 to 1.19 s after the first.
    const float wait = first ? 0 : static_cast<float>(std::rand() % 100) / 100 + 0.2f;
    FiniteTimeAction* run = runOf(mouse, lane);
    mouse->runAction(Sequence::create(wait > 0 ? DelayTime::create(wait) : nullptr, run,
                                      CallFunc::create([this, mouse] { onMouseFinishAction(mouse); })));
    addMovingNode(mouse);
}

FiniteTimeAction* MiniHitMouseScene::runOf(const Mouse* mouse, int lane) {
    // From the start at x -100 this carries a mouse 50 past the field's width.
    const float distance = _fieldWidth + 150;
    switch (mouse->getKind()) {
    case MOUSE_FAST:
        return MoveBy::create(1.5f, Vec2(distance, 0));
    case MOUSE_LANE_CHANGER: {
        // The turn comes at half the field or later. All three legs below share one speed,
        // distance / 3 per second: with a field of 800, distance is 950, and a turn at 475 gives
        // two horizontal legs of 1.5 s each, plus the time for the lane change.
        const float turn =
            _fieldWidth / 2 + MiniGTools::safeMod(std::rand(), static_cast<int>(_fieldWidth / 4));
        // The outer lanes have one neighbour each, so lane 0 must go up and lane 3 down; the inner
        // lanes choose at random.
        const bool up = lane == 0 || (lane != kLaneCount - 1 && std::rand() % 2 == 1);
        const float step = up ? _laneHeight : -_laneHeight;
        return Sequence::create(MoveBy::create(3 * turn / distance, Vec2(turn, 0)),
                                MoveBy::create(3 * _laneHeight / distance, Vec2(0, step)),
                                MoveBy::create(3 * (distance - turn) / distance, Vec2(distance - turn, 0)));
    }
    default:
        return MoveBy::create(6.0f, Vec2(distance, 0));
    }
}

void MiniHitMouseScene::onMouseFinishAction(Mouse* mouse) {
    MiniGTools::getInstance()->playEffect(MUSIC_MOUSE_ESCAPED);
    const int lost = mouse->secondsLostOnEscape();
    // Taken while the mouse is still in the tree, since its world position depends on its parents.
    const Vec2 from = convertToNodeSpace(MiniGTools::toWorldPoint(mouse));
    // The lambda holds the seconds by value because the icon may land after the mouse is gone.
    flyTimeIcon(from, mouse->escapeLabelFrame(), Vec2(1, 0.5f), 0, [this, lost] {
        // An icon that lands after the end of the round takes no more time.
        if (_phase == kPhaseOver) {
            return;
        }
        _time = std::max(_time - lost, 0);
        refresh();
        MiniGTools::getInstance()->playEffect(MUSIC_TIME_LOST);
    });
    // Called from the mouse's own action: it must outlive this frame.
    mouse->retain();
    mouse->autorelease();
    mouse->removeFromParent();
    removeMovingNode(mouse);
}

bool MiniHitMouseScene::onTouch(Touch* touch) {
    const float y = touch->getLocation().y;
    // Above and below the lanes nothing is struck and the hammer keeps its place.
    if (y < _laneLines[0] || y > _laneLines[kLaneCount]) {
        return true;
    }
    // The top lane is the fallback, which also takes a touch exactly on the uppermost line. A
    // touch on an inner line belongs to the lane above it: with lines at 120, 220, 320, 420 and
    // 520, y 220 gives lane 1 and y 520 lane 3.
    int lane = kLaneCount - 1;
    for (int i = 0; i < kLaneCount - 1; ++i) {
        if (y < _laneLines[i + 1]) {
            lane = i;
            break;
        }
    }
    if (_hammer) {
        _hammer->setPositionY(getLaneCentre(lane));
    }
    // hitCheck() reads the lane from this field, so it must be set first.
    _struckLane = lane;
    hitCheck();
    return true;
}

void MiniHitMouseScene::hitCheck() {
    if (_hammer) {
        _hammer->getAnimation()->playByIndex(kHammerStrike);
    }
    // A copy of the list, so a change to the moving nodes during the loop cannot invalidate the
    // iterators.
    const auto mice = getMovingNodes();
    for (auto it = mice.rbegin(); it != mice.rend(); ++it) {
        auto* mouse = static_cast<Mouse*>(it->get());
        // A mouse already hit stays in the list until its die animation completes; skipping it
        // keeps it from paying out stars twice.
        if (mouse->getState() != MOUSE_RUNNING) {
            continue;
        }
        if (mouse->collisionRect().intersectsRect(_hitZones[_struckLane])) {
            knockOut(mouse);
        } else {
            // The four miss sounds have consecutive ids in lane order, so lane 2 gives 6 + 2 = 8,
            // MUSIC_MISS_LANE_2.
            MiniGTools::getInstance()->playEffect(static_cast<EFFECT_MUSIC>(MUSIC_MISS_LANE_0 + _struckLane));
        }
    }
}

void MiniHitMouseScene::knockOut(Mouse* mouse) {
    // This also cancels the callback at the end of the run, so a mouse that was hit can no longer
    // escape and cost time.
    mouse->stopAllActions();
    mouse->setState(MOUSE_HIT);
    mouse->playDieAnimation();
    mouse->getAnimation()->setMovementEventCallback(
        [this](Armature* armature, MovementEventType type, const std::string&) {
            // Removal waits for the end of the die animation; other movement events are ignored.
            if (type == MovementEventType::Complete) {
                movementCallback(static_cast<Mouse*>(armature));
            }
        });
    MiniGTools* tools = MiniGTools::getInstance();
    tools->playEffect(MUSIC_MOUSE_HIT);
    const Vec2 at = convertToNodeSpace(MiniGTools::toWorldPoint(mouse));
    burst(_burstBatch, kBurstParticles, at);
    burst(_starBatch, kStarParticles, at);
    tools->playEffect(MUSIC_REWARD);
    for (int i = 0; i < mouse->starsForHit(); ++i) {
        flyStar(at, 0, false);
    }
}

void MiniHitMouseScene::movementCallback(Mouse* mouse) {
    mouse->removeFromParent();
    removeMovingNode(mouse);
}

void MiniHitMouseScene::burst(ParticleBatchNode* batch, const char* file, const Vec2& at) {
    if (!batch) {
        return;
    }
    if (ParticleSystem* particles = ParticleSystem::create(file)) {
        // A finished system takes itself out of the batch, so bursts do not pile up over a round.
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(at);
        batch->addChild(particles);
    }
}
