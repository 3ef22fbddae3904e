// The hall's morning: trash on the floor, the cleaner that sweeps it up and
// the gate that opens the shop once the floor is clean.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Entity/AniList.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/HallForm.h"
#include "UI/GameScene.h"
#include "UI/UIGuideForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kChipFrame = "ani_hall_chip%d.png";
constexpr const char* kDoneParticle = "animation/effect_wancheng.plist";
constexpr const char* kSignStem = "imgs/skeleton/menpai/menpai";
constexpr const char* kOpenShopSkin = "002";
constexpr int kChipKinds = 7;
constexpr int kShakeTag = 10000;
constexpr int kGateHintAni = 14;
constexpr int kSweeperAni = 21;
constexpr int kSweepingAni = 6;
constexpr int kRestingAni = 5;
constexpr int kCleanerZ = 4;
constexpr int kDraggedCleanerZ = 9;
constexpr int kChipZ = 5;
constexpr int kParticleZ = 10;
constexpr int kBlockerZ = 1;
constexpr float kBlockSeconds = 2.8f;
constexpr float kFirstArrivalDelay = 0.5f;
constexpr int kFloorDoneSound = 19;
constexpr int kFloorCleanSound = 95;
constexpr int kGateSound = 96;
const engine::Vec2 kCleanerOffset(-100, -50);
constexpr float kPullDistance = 10;

void playSweeperLoop(engine::Armature* sweeper, int aniID) {
    if (sweeper) {
        sweeper->getAnimation()->play(AniList::getInstance()->getAnimationName(aniID), -1, 1);
    }
}

} // namespace

void HallForm::createGate() {
    _gate = getChildWidgetByName(_layout, "Panel_11");
    if (!_gate) {
        return;
    }
    _gate->setTouchEnabled(false);
    _gate->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onTouchGateCallback(sender, type); });
    _gateHint = AniList::getInstance()->getAnimationArmature(kGateHintAni);
    if (_gateHint) {
        _gateHint->getAnimation()->play(AniList::getInstance()->getAnimationName(kGateHintAni), -1, 1);
        _gateHint->setPosition(_hallLayer->convertToNodeSpace(worldCentre(_gate)));
        _hallLayer->addChild(_gateHint, kCleanerZ);
        _gateHint->setVisible(false);
    }
}

void HallForm::createCleaner() {
    Widget* original = getChildWidgetByName(_layout, "Img_Cleaner");
    if (!original) {
        return;
    }
    _cleaner = original->clone();
    _cleaner->setHomeText(wex::WexUtils::pointToString(_cleaner->getPosition()));
    _hallLayer->addChild(_cleaner, kCleanerZ);
    _sweeper = AniList::getInstance()->getAnimationArmature(kSweeperAni);
    if (_sweeper) {
        const engine::Size& size = _cleaner->getContentSize();
        const engine::Vec2& anchor = _cleaner->getAnchorPoint();
        _sweeper->setPosition(size.width * anchor.x, size.height * anchor.y);
        _cleaner->addChild(_sweeper, 0);
        playSweeperLoop(_sweeper, kSweeperAni);
    }
    _cleaner->setOpacity(0);
    _cleaner->setTouchEnabled(true);
    _cleaner->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onTouchCleanerCallback(sender, type); });
    _cleanerCollision = getChildWidgetByName(_cleaner, "Cleaner_Collision");
    _cleanerCenter = getChildWidgetByName(_cleaner, "Cleaner_Center");
}

// Trash ---------------------------------------------------------------------------

void HallForm::showTrashInHall() {
    const int count = std::rand() % 10 > 4 ? 15 : std::rand() % 10 + 10;
    if (_floor) {
        const engine::Vec2 origin = GTools::getInstance()->toWorldPoint(_floor);
        const engine::Size& size = _floor->getContentSize();
        for (int k = 0; k < count; ++k) {
            char frame[32];
            std::snprintf(frame, sizeof(frame), kChipFrame, std::rand() % kChipKinds + 1);
            engine::Sprite* chip = engine::Sprite::createWithSpriteFrameName(frame);
            chip->setTag(1);
            const float x = origin.x + GTools::safeMod(std::rand(), static_cast<int>(size.width));
            const float y = origin.y + GTools::safeMod(std::rand(), static_cast<int>(size.height));
            chip->setPosition(_hallLayer->convertToNodeSpace({x, y}));
            _hallLayer->addChild(chip, kChipZ);
            _trash.push_back(chip);
        }
    }
    _isFloorClean = false;
}

// The cleaner -----------------------------------------------------------------------

void HallForm::onTouchCleanerCallback(engine::Ref*, TouchEventType type) {
    if (_hallState != HALL_STATE_CLOSED) {
        return;
    }
    auto placeAt = [this](const engine::Vec2& touch) {
        _cleaner->setPosition(_cleaner->getParent()->convertToNodeSpace(touch + kCleanerOffset));
    };
    switch (type) {
    case TouchEventType::Began:
        placeAt(_cleaner->getTouchBeganPosition());
        startSweeping();
        break;
    case TouchEventType::Moved:
        placeAt(_cleaner->getTouchMovePosition());
        sweepOver();
        break;
    case TouchEventType::Ended:
        placeAt(_cleaner->getTouchEndPosition());
        stopSweeping();
        break;
    case TouchEventType::Canceled:
        stopSweeping();
        break;
    }
}

void HallForm::startSweeping() {
    _cleaner->setLocalZOrder(kDraggedCleanerZ);
    _cleaner->setOpacity(0);
    if (_sweeper) {
        _sweeper->setVisible(true);
        playSweeperLoop(_sweeper, kSweepingAni);
    }
    SoundManage::getInstance()->playSound(kCleanerSound, true, true);
    if (UIGuideForm* overlay = guide()) {
        overlay->hideCircle();
    }
}

void HallForm::sweepOver() {
    GTools* tools = GTools::getInstance();
    const engine::Rect center = _cleanerCenter ? tools->toWorldRect(_cleanerCenter) : engine::Rect();
    const engine::Rect collision = _cleanerCollision ? tools->toWorldRect(_cleanerCollision) : engine::Rect();
    const engine::Vec2 cleaner = tools->toWorldPoint(_cleaner);
    // A copy: chips swept up leave the list during the pass.
    const std::vector<engine::Sprite*> chips = _trash;
    for (engine::Sprite* chip : chips) {
        const engine::Rect box = tools->toWorldRect(chip);
        if (_cleanerCenter && box.intersectsRect(center)) {
            if (chip->getActionByTag(kShakeTag)) {
                continue;
            }
            if (chip->getTag() <= 0) {
                sweepChip(chip);
                continue;
            }
            chip->setTag(chip->getTag() - 1);
            engine::Action* shake = engine::Sequence::create(engine::RotateBy::create(0.3f, -30),
                                                             engine::RotateBy::create(0.3f, 60),
                                                             engine::RotateBy::create(0.3f, -30));
            shake->setTag(kShakeTag);
            chip->runAction(shake);
        } else if (_cleanerCollision && box.intersectsRect(collision) &&
                   chip->getNumberOfRunningActions() == 0) {
            const engine::Vec2 from = tools->toWorldPoint(chip);
            const float angle = std::atan2(cleaner.y - from.y, cleaner.x - from.x);
            chip->runAction(engine::MoveBy::create(
                1.0f, engine::Vec2(kPullDistance * std::cos(angle), kPullDistance * std::sin(angle))));
        }
    }
    if (!_isFloorClean && _trash.empty()) {
        finishCleanFloor();
    }
}

void HallForm::sweepChip(engine::Sprite* chip) {
    const engine::Vec2 target =
        chip->getParent()->convertToNodeSpace(GTools::getInstance()->toWorldPoint(_cleaner));
    chip->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.2f, target), engine::ScaleTo::create(0.2f, 0)),
        engine::RemoveSelf::create()));
    std::erase(_trash, chip);
}

void HallForm::finishCleanFloor() {
    if (_floor) {
        addHallParticle(kDoneParticle, worldCentre(_floor), kParticleZ);
    }
    SoundManage* sound = SoundManage::getInstance();
    sound->playSound(kFloorDoneSound, false, false);
    sound->playSound(kFloorCleanSound, false, false);
    _isFloorClean = true;
    restoreAndDisableWidget(_cleaner, 0);
    sound->stopSound();
    _cleaner->setLocalZOrder(kCleanerZ);
    _cleaner->setOpacity(255);
    if (_sweeper) {
        _sweeper->setVisible(false);
        playSweeperLoop(_sweeper, kRestingAni);
    }
    if (_gateHint) {
        _gateHint->setVisible(true);
    }
    if (_gate) {
        _gate->setTouchEnabled(true);
    }
    if (UIGuideForm* overlay = guide(); overlay && _gateHint) {
        overlay->showTapGuide(GTools::getInstance()->toWorldPoint(_gateHint));
    }
}

void HallForm::stopSweeping() {
    restoreWidgetPosition(_cleaner, 0);
    _cleaner->setLocalZOrder(kCleanerZ);
    _cleaner->setOpacity(255);
    if (_sweeper) {
        _sweeper->setVisible(false);
        playSweeperLoop(_sweeper, kRestingAni);
    }
    SoundManage::getInstance()->stopSound();
    if (UIGuideForm* overlay = guide(); overlay && _floor) {
        overlay->showSlideGuide(GTools::getInstance()->toWorldPoint(_cleaner), worldCentre(_floor));
    }
}

// The gate ----------------------------------------------------------------------------

void HallForm::onTouchGateCallback(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    _gate->setTouchEnabled(false);
    onClickGateEffect();
}

void HallForm::onClickGateEffect() {
    if (UIGuideForm* overlay = guide()) {
        overlay->hideTapGuide();
    }
    if (_gateHint) {
        _gateHint->setVisible(false);
    }
    _hallState = HALL_STATE_OPEN;
    if (_door) {
        _door->setSkin(kOpenShopSkin);
    }
    if (_gate) {
        addHallParticle(kDoneParticle, worldCentre(_gate), kParticleZ);
    }
    SoundManage::getInstance()->playSound(kFloorDoneSound, false, false);
    SoundManage::getInstance()->playSound(kGateSound, false, false);
    blockTouchesWhileSignOpens();
    delayExecute(this, kFirstArrivalDelay, [this] {
        if (UIGuideForm* overlay = guide()) {
            overlay->hideTapGuide();
        }
        createHeros();
        scheduleArrivals();
    });
    if (_waiterDialog) {
        _waiterDialog->setVisible(true);
    }
}

// A see-through panel over the whole window takes every touch while the shop
// sign swings open, and takes the sign with it when it goes.
void HallForm::blockTouchesWhileSignOpens() {
    engine::ui::Panel* blocker = engine::ui::Panel::create();
    blocker->setContentSize(_winSize);
    blocker->setBackgroundColor(engine::Color3B::black());
    blocker->setBackgroundOpacity(0);
    blocker->setBackgroundEnabled(true);
    blocker->setTouchEnabled(true);
    addChild(blocker, kBlockerZ);
    blocker->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBlockSeconds), engine::RemoveSelf::create()));
    engine::SkeletonNode* sign = engine::SkeletonNode::create(std::string(kSignStem) + ".json",
                                                              std::string(kSignStem) + ".atlas", 1.0f);
    if (sign) {
        sign->setAnimation(0, "animation_open", false);
        sign->setPosition(_winSize.width * 0.5f, _winSize.height * 0.5f);
        sign->setScale(0.5f);
        blocker->addChild(sign);
    }
}

void HallForm::addHallParticle(const std::string& file, const engine::Vec2& point, int z) {
    addParticleOnNode(file, this, convertToNodeSpace(point), z);
}
