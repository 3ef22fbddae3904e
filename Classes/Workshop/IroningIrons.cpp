// The ironing step's two irons: the flat iron presses a block once per
// press animation, the steam iron passes over one block three times on its
// own.
#include <cstdint>

#include "Entity/AniList.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "UI/UIGuideForm.h"
#include "Workshop/IroningForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/WidgetSearch.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Turns drags of the two irons into work taken off the garment's blocks. Both touch handlers share
// one cycle: a touch picks the iron up, a move looks for an unfinished block under it, and a
// release puts it down. They part at the block: the flat iron irons as the finger moves, paced by
// its press animation, while the steam iron takes the drag over with a timed sequence and
// _isSteaming shuts touches out until it ends. _currentIron goes back to -1 when an iron is put
// down or finishes a block, and allClean then decides whether the step is over.
constexpr int kFlatIronSound = 27;
constexpr int kSteamIronSound = 28;
constexpr int kSteamDoneSound = 21;
constexpr float kRestoreTime = 0.2f;
constexpr float kProgressHideDelay = 1.0f;
constexpr float kFlashTime = 0.5f;
constexpr float kSteamPassTime = 0.5f;
constexpr float kSteamBelow = 100.0f;
constexpr float kSteamAbove = 50.0f;
constexpr const char* kStarParticle = "animation/effect_huaxianwancheng_star.plist";

engine::Armature* ironArmature(Widget* iron) {
    // A missing child and a child of another type both give null here, which playMovement accepts.
    return dynamic_cast<engine::Armature*>(iron->getChildByTag(IroningForm::kIronArmatureTag));
}

void playMovement(engine::Armature* armature, int animation, int loop = -1) {
    if (armature) {
        armature->getAnimation()->play(AniList::getInstance()->getAnimationName(animation), -1, loop);
    }
}

} // namespace

// Both touch handlers ask this before anything else. While steam passes run, even a release is
// ignored, so lifting the finger cannot send the iron home in the middle of a pass.
bool IroningForm::ironsListen() const {
    return !_isSteaming && _ironingState == 1;
}

void IroningForm::followTouch(Widget* iron, const engine::Vec2& worldPoint) {
    iron->setPosition(iron->getParent()->convertToNodeSpace(worldPoint));
}

// The widget stays the thing being dragged, but its own picture is made transparent and an
// animated armature is centred on it instead. The old armature is removed first, so repeated
// pick-ups do not stack several under the same tag.
void IroningForm::pickUpIron(Widget* iron, int idleAnimation, int sound) {
    followTouch(iron, iron->getTouchBeganPosition());
    iron->setOpacity(0);
    iron->removeChildByTag(kIronArmatureTag);
    _ironArmature = AniList::getInstance()->getAnimationArmature(idleAnimation);
    if (_ironArmature) {
        const engine::Size size = iron->getContentSize();
        _ironArmature->setPosition(size.width * 0.5f, size.height * 0.5f);
        playMovement(_ironArmature, idleAnimation);
        iron->addChild(_ironArmature, 1, kIronArmatureTag);
    }
    SoundManage::getInstance()->playSound(sound, true, true);
    if (_progressBg) {
        // Cancels a hide still pending from hideProgressLater; otherwise the bar could vanish
        // while the next block is being ironed.
        _progressBg->stopAllActions();
        _progressBg->setVisible(true);
    }
}

void IroningForm::hideProgressLater() {
    if (!_progressBg) {
        return;
    }
    // Dropping the earlier countdown makes the full delay start again from the latest call.
    _progressBg->stopAllActions();
    _progressBg->runAction(
        engine::Sequence::create(engine::DelayTime::create(kProgressHideDelay), engine::Hide::create()));
}

void IroningForm::putIronDown(Widget* iron) {
    SoundManage::getInstance()->stopSound();
    _currentIron = -1;
    restoreAndDisableWidget(iron, kRestoreTime);
    if (UIGuideForm* circle = guide()) {
        circle->hideCircle();
    }
    hideProgressLater();
}

// Returns the lowest-numbered block that still needs ironing and overlaps the iron's collision
// spot, or -1. Both rectangles are taken in world space because the widgets may have different
// parents. Finished blocks are passed over: with the iron across blocks 2 and 4, the result is 2
// until its remaining reaches 0, then 4. _ironData and _ironBlocks must therefore keep the same
// order.
int IroningForm::checkCollision(Widget* iron) const {
    const Widget* spot = engine::ui::findChildWidgetByName(iron, "Control_Collision");
    if (!spot) {
        return -1;
    }
    GTools* tools = GTools::getInstance();
    const engine::Rect area = tools->toWorldRect(spot);
    for (size_t i = 0; i < _ironData.size(); ++i) {
        if (_ironData[i].remaining > 0 && tools->toWorldRect(_ironBlocks[i]).intersectsRect(area)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Circles the first unfinished block in list order, wherever the iron is. With no guide form the
// loop does not run at all.
void IroningForm::showGuide(Widget*) {
    UIGuideForm* circle = guide();
    for (size_t i = 0; circle && i < _ironData.size(); ++i) {
        if (_ironData[i].remaining > 0) {
            circle->showCircle(blockCentre(static_cast<int>(i)));
            return;
        }
    }
}

// The flat iron -----------------------------------------------------------------

void IroningForm::onTouchIronCallback(engine::Ref* sender, TouchEventType type) {
    if (!ironsListen()) {
        return;
    }
    auto* iron = static_cast<Widget*>(sender);
    switch (type) {
    case TouchEventType::Began:
        _currentIron = iron->getTag();
        // A negative tag names no iron, so nothing is picked up, and the same test on moves keeps
        // it from pressing.
        if (_currentIron < 0) {
            return;
        }
        showGuide(iron);
        pickUpIron(iron, getControlConfig(_currentIron).idleAnimation,
                   _currentIron != kFlatIron ? kSteamIronSound : kFlatIronSound);
        break;
    case TouchEventType::Moved:
        followTouch(iron, iron->getTouchMovePosition());
        // finishFlatBlock sets -1 while the finger may still be down, so the rest of that drag
        // presses nothing.
        if (_currentIron >= 0) {
            pressFlatIron(iron);
        }
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        putIronDown(iron);
        break;
    }
}

// One press per press animation: rubbing on while it plays irons nothing more.
void IroningForm::pressFlatIron(Widget* iron) {
    const IronControlConfig row = getControlConfig(_currentIron);
    const int block = checkCollision(iron);
    if (block < 0) {
        return;
    }
    if (UIGuideForm* circle = guide()) {
        circle->hideCircle();
    }
    engine::Armature* armature = ironArmature(iron);
    const std::string press = AniList::getInstance()->getAnimationName(row.pressAnimation);
    // The current movement's name serves as the lock between presses. Moves that arrive while the
    // press plays leave here before any work is taken off the block.
    if (!armature || armature->getAnimation()->getCurrentMovementName() == press) {
        return;
    }
    playMovement(armature, row.pressAnimation);
    armature->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* pressed, engine::MovementEventType event, const std::string& movement) {
            const IronControlConfig held = getControlConfig(_currentIron);
            if (event == engine::MovementEventType::Complete &&
                movement == AniList::getInstance()->getAnimationName(held.pressAnimation)) {
                // Going back to idle changes the current movement name, which lets the next move
                // press again.
                playMovement(pressed, held.idleAnimation);
            }
        });
    ironBlock(block, row.strength);
    if (_ironData[block].remaining == 0) {
        finishFlatBlock(iron, block);
    }
}

// Ends the drag from inside a move event, without waiting for the release. It repeats the sound
// stop, reset and restore of putIronDown, and adds the flash and stars.
void IroningForm::finishFlatBlock(Widget* iron, int block) {
    updateProgressStatus();
    auto* flash = engine::LayerColor::create({255, 255, 255, 255}, _winSize.width, _winSize.height);
    addChild(flash, kEffectZ);
    flash->runAction(
        engine::Sequence::create(engine::FadeOut::create(kFlashTime), engine::RemoveSelf::create()));
    SoundManage::getInstance()->stopSound();
    addParticleOnNode(kStarParticle, this, convertToNodeSpace(blockCentre(block)), kEffectZ);
    _currentIron = -1;
    restoreAndDisableWidget(iron, kRestoreTime);
    hideProgressLater();
    if (allClean()) {
        finishIroning();
    }
}

// The steam iron ----------------------------------------------------------------

void IroningForm::onTouchIron2Callback(engine::Ref* sender, TouchEventType type) {
    if (!ironsListen()) {
        return;
    }
    auto* iron = static_cast<Widget*>(sender);
    switch (type) {
    case TouchEventType::Began:
        showGuide(iron);
        _currentIron = kSteamIron;
        pickUpIron(iron, getControlConfig(kSteamIron).idleAnimation, kSteamIronSound);
        break;
    case TouchEventType::Moved: {
        followTouch(iron, iron->getTouchMovePosition());
        const int block = checkCollision(iron);
        if (block >= 0) {
            startSteaming(iron, block);
        }
        break;
    }
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        putIronDown(iron);
        break;
    }
}

void IroningForm::startSteaming(Widget* iron, int block) {
    if (UIGuideForm* circle = guide()) {
        circle->hideCircle();
    }
    // Both members are set before the sequence starts. The block index has to outlast this call
    // because every pass and the final star effect read it.
    _steamBlock = block;
    _isSteaming = true;
    const engine::Vec2 centre = blockCentre(block);
    // MoveTo works in the parent's coordinates, so the world points are converted once up front.
    // The iron sweeps from 100 below the block's centre to 50 above it, a stroke of 150 world
    // units.
    const engine::Vec2 low = iron->getParent()->convertToNodeSpace(centre + engine::Vec2(0, -kSteamBelow));
    const engine::Vec2 high = iron->getParent()->convertToNodeSpace(centre + engine::Vec2(0, kSteamAbove));
    iron->setPosition(low);
    playMovement(ironArmature(iron), getControlConfig(kSteamIron).pressAnimation, 1);
    const int strength = getControlConfig(kSteamIron).strength;
    // One pass is up and down at 0.5 seconds each, and the work comes off at its end. Three passes
    // take 3 seconds and lighten the block in three steps.
    auto* pass = engine::Sequence::create(
        engine::MoveTo::create(kSteamPassTime, high), engine::MoveTo::create(kSteamPassTime, low),
        engine::CallFunc::create([this, strength] { ironBlock(_steamBlock, strength); }));
    iron->runAction(
        engine::Sequence::create(engine::Repeat::create(pass, kSteamPasses),
                                 engine::CallFunc::create([this, iron] { finishSteaming(iron); })));
}

// Runs after the fixed number of passes and does not look at what the block has left. A block with
// work remaining is still found by checkCollision and can be steamed again.
void IroningForm::finishSteaming(Widget* iron) {
    updateProgressStatus();
    playMovement(ironArmature(iron), getControlConfig(kSteamIron).idleAnimation);
    // The loop is stopped before the chime: stopping stops every effect.
    SoundManage::getInstance()->stopSound();
    SoundManage::getInstance()->playSound(kSteamDoneSound, false, false);
    addParticleOnNode(kStarParticle, this, convertToNodeSpace(blockCentre(_steamBlock)), kEffectZ);
    _isSteaming = false;
    _currentIron = -1;
    restoreAndDisableWidget(iron, kRestoreTime);
    hideProgressLater();
    if (allClean()) {
        finishIroning();
    }
}
