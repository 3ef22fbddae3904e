/*
 * Plays a shell game: a cat sits in one of several boxes, the boxes trade places and the player
 * taps one. After the countdown createBoxWave builds a wave from a row of catLevelDatas,
 * randomSwapeBox re-arms itself until the swaps are done, and endSwaps opens the pick, which leads
 * to the next wave or the game-over panel. _phase gates the input, as taps count only in
 * kPhaseWaitingForPick. The boxes live in the base's list of moving nodes, and a box's target is
 * the slot it stands in or is heading for.
 */
#include "MiniGames/MiniFindCatScene.h"

#include <algorithm>
#include <cstdlib>

#include "MiniGames/CatLevelData.h"
#include "MiniGames/FindCatBox.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGameScene.h"
#include "MiniGames/MiniScreenLayout.h"
#include "engine/action/Actions.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/event/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;

namespace {

constexpr const char* kArmature = "FindCatAni";
constexpr int kCountdownBoxesTag = 1000;
// The front row is drawn above the back row.
constexpr int _zOrers[4] = {2, 2, 1, 1};
// The order in which slots are tested for a tap.
constexpr int _checkSeq[4] = {0, 1, 2, 3};

struct SlotLayout {
    Vec2 slots[4]; // fractions of the window
    float containerScale;
};

// Counts below two use the layout for two, and counts above three the one for four. There are only
// four slots, so a wave must not have more boxes than that.
const SlotLayout& slotLayoutFor(int boxCount) {
    static const SlotLayout two{{{0.25f, 0.4f}, {0.75f, 0.4f}, {}, {}}, 0.9f};
    static const SlotLayout three{{{0.25f, 0.2f}, {0.75f, 0.2f}, {0.5f, 0.6f}, {}}, 0.8f};
    static const SlotLayout four{{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.6f}, {0.8f, 0.6f}}, 0.7f};
    return boxCount <= 2 ? two : boxCount == 3 ? three : four;
}

} // namespace

MiniFindCatScene* MiniFindCatScene::create() {
    return createObject<MiniFindCatScene>();
}

Scene* MiniFindCatScene::createScene() {
    return createMiniGameScene(create());
}

MiniFindCatScene::MiniFindCatScene() : MiniBaseLayer(MINI_GAME_FIND_CAT) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/FindCat/FindCatAni.plist");
    ArmatureDataManager::getInstance()->addArmatureFile("Minigames/FindCat/FindCatAni.json");
}

MiniFindCatScene::~MiniFindCatScene() {
    MiniGTools::getInstance()->stopAllSound();
}

bool MiniFindCatScene::init() {
    return MiniBaseLayer::init() && createUI();
}

bool MiniFindCatScene::createUI() {
    ui::Widget* root = ui::LayoutLoader::load("Minigames/Mini_Game_FindCat.json");
    if (!root) {
        return false;
    }
    addChild(root, 0);
    _gamePanel = ui::findWidgetByName(root, "Panel_Game");
    if (!_gamePanel) {
        return false;
    }
    setUpTopBar(root);
    mini_layout::stretchToWindow(ui::findWidgetByName(root, "Image_Bg"));
    _roundLabel = ui::findWidgetByName(root, "Label_Round");

    _boxContainer = LayerColor::create(Color4B(0, 0, 0, 0));
    // The container's colour has alpha 0; if opacity cascaded, the boxes inside would be
    // invisible.
    _boxContainer->setCascadeOpacityEnabled(false);
    _boxContainer->setCascadeColorEnabled(false);
    _gamePanel->addChild(_boxContainer, 5);

    listenToTouches([this](Touch* touch) { return onTouch(touch); });
    // Comes last because it uses the labels and the game panel set up above.
    startGame();
    return true;
}

void MiniFindCatScene::refresh() {
    setLabelNumber(_roundLabel, _round);
    setLabelNumber(coinLabel(), _score);
}

void MiniFindCatScene::restartGame() {
    MiniBaseLayer::restartGame();
    replaceWithScene(create());
}

void MiniFindCatScene::startGame() {
    _round = 1;
    _score = 0;
    _phase = kPhaseBusy;
    refresh();

    const Size window = windowSize();
    // Two empty boxes fill the screen during the countdown. They are not moving nodes, so the slot
    // search does not see them, and the tag lets the callback remove them.
    Layer* waiting = Layer::create();
    waiting->setScale(0.8f);
    for (float x : {0.25f, 0.75f}) {
        if (Box* box = Box::create(kArmature, BOX_EMPTY)) {
            box->setPosition(window.width * x, window.height * 0.4f);
            waiting->addChild(box);
        }
    }
    addChild(waiting, 9, kCountdownBoxesTag);
    runCountdown(MUSIC_CAT_BG, [this] {
        removeChildByTag(kCountdownBoxesTag);
        createBoxWave();
    });
}

void MiniFindCatScene::createBoxWave() {
    for (const auto& box : getMovingNodes()) {
        box->removeFromParent();
    }
    clearMovingNodes();

    // Rounds count from 1 and rows from 0, and rounds past the table repeat its last row: with
    // _levelDataCounts at 10, round 3 uses row 2 and round 12 uses row 9.
    _waveRow = std::min(_round, _levelDataCounts) - 1;
    const CatLevelData& row = catLevelDatas[_waveRow];
    _boxCount = row.boxCount;
    _swapTime = row.swapTime;
    _swapCount = row.swapCount;
    layOutSlots();

    _catSlot = std::rand() % _boxCount;
    for (int i = 0; i < _boxCount; ++i) {
        Box* box = Box::create(kArmature, i == _catSlot ? BOX_WITH_CAT : BOX_EMPTY);
        if (!box) {
            continue;
        }
        box->setPosition(_points[i]);
        box->setTarget(i);
        _boxContainer->addChild(box, _zOrers[i]);
        addMovingNode(box);
    }
    _phase = kPhaseBusy;
    _found = false;
    _swapsDone = 0;
    for (const auto& node : getMovingNodes()) {
        static_cast<Box*>(node.get())->playInitAnimation();
    }
    // Leaves two seconds for the initial animation before the first swap.
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { randomSwapeBox(); })));
    // From here _round already names the next wave, so code that needs the row in play must read
    // _waveRow.
    ++_round;
}

void MiniFindCatScene::layOutSlots() {
    const Size window = windowSize();
    const SlotLayout& layout = slotLayoutFor(_boxCount);
    for (int i = 0; i < 4; ++i) {
        _points[i] = Vec2(layout.slots[i].x * window.width, layout.slots[i].y * window.height);
    }
    _boxContainer->runAction(ScaleTo::create(0.2f, layout.containerScale));
}

Box* MiniFindCatScene::boxAtSlot(int slot) const {
    for (const auto& node : getMovingNodes()) {
        auto* box = static_cast<Box*>(node.get());
        // Matched by target, because the list keeps its creation order while the boxes change
        // slots.
        if (box->getTarget() == slot) {
            return box;
        }
    }
    return nullptr;
}

void MiniFindCatScene::randomSwapeBox() {
    // The first swap of a wave always moves the cat.
    const int a = _swapsDone == 0 ? _catSlot : std::rand() % _boxCount;
    int b = std::rand() % _boxCount;
    // Drawn again until the slots differ, which needs a wave of at least two boxes.
    while (b == a) {
        b = std::rand() % _boxCount;
    }
    Box* first = boxAtSlot(a);
    Box* second = boxAtSlot(b);
    if (!first || !second) {
        return;
    }
    for (Box* box : {first, second}) {
        // A move lasts exactly as long as the wait between swaps, so it may be unfinished when the
        // next swap begins. The box is then put on its slot, which must happen before its target
        // changes below.
        if (box->getNumberOfRunningActions() > 0) {
            box->stopAllActions();
            moveBox(box, box->getTarget(), false);
        }
    }
    ++_swapsDone;
    first->setTarget(b);
    second->setTarget(a);
    moveBox(first, b, true);
    moveBox(second, a, true);
    // The wait also follows the last swap: with three swaps of 0.5 seconds the pick opens after
    // 1.5, when the boxes have arrived.
    runAction(Sequence::create(DelayTime::create(_swapTime), CallFunc::create([this] {
                                   if (_swapsDone < _swapCount) {
                                       randomSwapeBox();
                                   } else {
                                       endSwaps();
                                   }
                               })));
}

void MiniFindCatScene::moveBox(Box* box, int slot, bool animated) {
    // The order changes as the move starts, so a box heading for the front row is drawn in front
    // all the way.
    box->setLocalZOrder(_zOrers[slot]);
    if (animated) {
        box->runAction(MoveTo::create(_swapTime, _points[slot]));
    } else {
        box->setPosition(_points[slot]);
    }
}

void MiniFindCatScene::endSwaps() {
    _phase = kPhaseWaitingForPick;
    for (const auto& box : getMovingNodes()) {
        // The short pulse shows the player that a box can now be tapped.
        box->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
    }
}

bool MiniFindCatScene::onTouch(Touch* touch) {
    if (_phase != kPhaseWaitingForPick) {
        return false;
    }
    // The container is scaled, so the touch is converted into its space, where the box positions
    // are kept. A tap that misses leaves the phase alone and the player may try again.
    if (Box* box = boxAt(_boxContainer->convertToNodeSpace(touch->getLocation()))) {
        pick(box);
    }
    return true;
}

Box* MiniFindCatScene::boxAt(const Vec2& point) const {
    for (int slot : _checkSeq) {
        Box* box = boxAtSlot(slot);
        if (!box) {
            continue;
        }
        const Vec2& at = box->getPosition();
        const Size& size = box->getContentSize();
        // Box positions are taken as centres: a 200 x 160 box at (300, 200) covers x 200 to 400
        // and y 120 to 280. Where boxes overlap, the front row wins because it is tested first.
        if (Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height)
                .containsPoint(point)) {
            return box;
        }
    }
    return nullptr;
}

void MiniFindCatScene::pick(Box* box) {
    // Closes the pick at once, so a second tap cannot open another box.
    _phase = kPhaseBusy;
    box->setSelected(true);
    MiniGTools* tools = MiniGTools::getInstance();
    if (box->getState() == BOX_EMPTY) {
        box->playOpenWrongAnimation(0);
        tools->playEffect(MUSIC_JUNK);
        // After a wrong pick the other boxes open half a second later and reveal the cat.
        for (const auto& node : getMovingNodes()) {
            auto* other = static_cast<Box*>(node.get());
            if (!other->isSelected()) {
                other->playOpenAnimation(0.5f);
            }
        }
    } else {
        box->playOpenAnimation(0);
        _found = true;
        tools->playEffect(MUSIC_CAT_FOUND);
        flyStars(box);
    }
    // Stars appear after 0.5 seconds and land 1.1 later, so at 2.0 they have been counted before
    // the next wave begins.
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] {
                                   if (_found) {
                                       createBoxWave();
                                   } else {
                                       showGameOverPanel();
                                   }
                               })));
}

void MiniFindCatScene::flyStars(const Box* box) {
    const Vec2 from = convertToNodeSpace(_boxContainer->convertToWorldSpace(box->getPosition()));
    for (int i = 0; i < catLevelDatas[_waveRow].stars; ++i) {
        flyStar(from, 0.5f, true);
    }
}
