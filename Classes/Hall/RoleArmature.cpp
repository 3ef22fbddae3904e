/*
 * Runs one customer's figure: skeleton animations on track 0, a touch panel with a speech bubble,
 * and walks read from path records. A start call loads a path, then doAction() carries out one
 * step and schedules itself for the next until the path ends and the customer turns idle with its
 * bubble open. _status, _canWalk and _locked decide whether walks and taps are accepted. Walk
 * steps, fidgets and delayed departures are all actions on this node, so stopAllActions() cancels
 * them together.
 */
#include "Hall/RoleArmature.h"

#include <cstdlib>

#include "Entity/AniList.h"
#include "Entity/ClothClassList.h"
#include "Entity/PathList.h"
#include "Entity/Role.h"
#include "Entity/RoleActionList.h"
#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

namespace {

constexpr const char* kDialogLayout = "ui/UI_Role_Dialog.json";
constexpr const char* kBagFrame = "ui_lianxiangkuang_bag.png";
constexpr const char* kRateStarParticle = "animation/effect_wancheng.plist";
constexpr float kWalkSpeed = 100; // points per second
constexpr float kFidgetPause = 10;
constexpr float kLeaveDelay = 1;
constexpr float kGarmentIconScale = 0.35f;
constexpr int kRateStarSound = 44;
constexpr int kFirstFinishSound = 97;
constexpr int kFinishSoundCount = 8;

// Looked up together with the role's ID in RoleActionList, so these numbers must match the action
// records.
enum RoleActionID {
    kActionIdle = 0,
    kActionHappy = 1,
    kActionRefuse = 2,
    kActionFidget = 3,
    kActionFidget2 = 7,
    kActionFidget3 = 8,
    kActionWalkBack = 9,
    kActionWalkSad = 10,
    kActionWalk = 11,
    kActionWalkHappy = 12,
};

// The values doAction() expects in Path::Action; they must match the path records.
enum PathAction {
    kStepPlace = 0,
    kStepWalk = 1,
    kStepMove = 2,
    kStepStand = 3,
    kStepOpenDoor = 4,
    kStepCloseDoor = 5,
};

void playVoice(int soundID) {
    SoundManage::getInstance()->playSound(soundID, false, false);
}

// The three are switched together so that a hidden bubble takes no touches.
void setDialogShown(engine::ui::Widget* dialog, bool shown) {
    dialog->setVisible(shown);
    dialog->setBright(shown);
    dialog->setTouchEnabled(shown);
}

} // namespace

// The null test has to come before construction, because the constructor already reads the role's
// file names.
RoleArmature* RoleArmature::create(const Role* role) {
    if (role == nullptr) {
        engine::logWarning("RoleArmature: no role to build a customer of");
        return nullptr;
    }
    return engine::createObject<RoleArmature>(role);
}

RoleArmature::RoleArmature(const Role* role) : SkeletonNode(role->Json, role->Atals, 1.0f), _role(role) {}

bool RoleArmature::init() {
    if (!SkeletonNode::init()) {
        return false;
    }
    _curAction = findAction(kActionIdle);
    playAction(kActionIdle, true);
    return buildDialog();
}

bool RoleArmature::buildDialog() {
    engine::ui::Widget* layout = engine::ui::LayoutLoader::load(kDialogLayout);
    if (layout == nullptr) {
        return false; // the loader said so
    }
    _body = engine::ui::findWidgetByName(layout, "Panel_Role");
    _dialog = engine::ui::findWidgetByName(layout, "Image_Dialog");
    _clothWidget = dynamic_cast<engine::ui::ImageView*>(engine::ui::findWidgetByName(layout, "Image_Cloth"));
    // Checked once here; the other methods use these three pointers without testing them.
    if (_body == nullptr || _dialog == nullptr || _clothWidget == nullptr) {
        engine::logError("RoleArmature: %s lacks Panel_Role, Image_Dialog or Image_Cloth", kDialogLayout);
        return false;
    }
    // Centres the layout on the skeleton's origin: a role 200 wide puts it at x = -100. The order
    // of -1 draws it behind the skeleton.
    layout->setPositionX(-0.5f * _role->Size.width);
    addChild(layout, -1);
    _body->setContentSize(_role->Size);
    // Only customers that walk the hall take touches; a figure that only
    // shows a character must not swallow the touches of its screen.
    _body->setTouchEnabled(false);
    _dialog->setPosition(_role->ClothPos);
    hideDialog();

    auto onTouch = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        this->onTouch(sender, type);
    };
    _body->addTouchEventListener(onTouch);
    _dialog->addTouchEventListener(onTouch);
    return true;
}

void RoleArmature::onTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Taps count only in the idle status, so a customer who is new, walking or at the bar ignores
    // them. _locked covers the second between the order's outcome and the walk away.
    if (_status != ROLE_STATUS_IDLE || _locked) {
        return;
    }
    auto* widget = static_cast<engine::ui::Widget*>(sender);
    if (type == engine::ui::TouchEventType::Began) {
        // Wide and flat, then tall and narrow, then back to normal within 0.3 s.
        widget->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f, 0.7f),
                                                   engine::ScaleTo::create(0.1f, 0.7f, 1.3f),
                                                   engine::ScaleTo::create(0.1f, 1.0f, 1.0f)));
    } else if (type == engine::ui::TouchEventType::Ended) {
        widget->setScale(1);
        if (_touchCallback) {
            _touchCallback(this, engine::ui::TouchEventType::Ended);
        }
    }
}

void RoleArmature::setCloth(int clothID) {
    // Stored before the lookup, so getClothID() returns the new ID even when it has no record;
    // class and picture then stay as they were.
    _clothID = clothID;
    const Cloth* cloth = ClothClassList::getInstance()->getClothByID(clothID);
    if (cloth == nullptr) {
        return;
    }
    _clothClass = cloth->ClassID;
    _clothWidget->loadTexture(cloth->Icon);
    _clothWidget->setScale(kGarmentIconScale);
}

// Walking --------------------------------------------------------------------

void RoleArmature::startGo() {
    startWalk(_goPathID);
}

void RoleArmature::startGoBack() {
    startWalk(_backPathID);
}

void RoleArmature::startGoOutDoor() {
    startWalk(kOutDoorPathID);
}

void RoleArmature::startWalk(int pathID) {
    // _canWalk is false from the start of a walk until doAction(), finishWalkInstance() or
    // finishJobAndGotoBar() gives it back.
    if (_status == ROLE_STATUS_WALKING || !_canWalk) {
        return;
    }
    // A fidget during the walk would replace the walking animation and then return to idle.
    stopActionByTag(kFidgetTag);
    _body->setTouchEnabled(true);
    _pathSteps = PathList::getInstance()->getPathListByID(pathID);
    _status = ROLE_STATUS_WALKING;
    _canWalk = false;
    _stepIndex = 0;
    doAction();
    hideDialog();
}

// Carries out the step at _stepIndex and moves the index on. With three steps, the calls at index
// 0 and 1 schedule the next call; the one at index 2 raises the index to 3 and ends the walk in
// the same call.
void RoleArmature::doAction() {
    if (_stepIndex >= static_cast<int>(_pathSteps.size())) {
        return; // no steps (the customer stays walking where it is), or none left
    }
    _curStep = _pathSteps[_stepIndex];
    const Path& step = *_curStep;
    engine::FiniteTimeAction* move = nullptr;
    switch (step.Action) {
    case kStepPlace:
        setPosition(step.Position);
        setLocalZOrder(step.Zorder);
        setScaleX(step.ScaleX);
        playAction(kActionIdle, true);
        break;
    case kStepWalk: {
        setScaleX(step.ScaleX);
        // The time follows from the distance, which keeps the speed constant: 250 points take 2.5
        // s.
        const float seconds = getPosition().distance(step.Position) / kWalkSpeed;
        // Copied because the callback runs after this function has returned. The drawing order
        // changes on arrival, not at the start of the move.
        const int zOrder = step.Zorder;
        move = engine::Sequence::create(engine::MoveTo::create(seconds, step.Position),
                                        engine::CallFunc::create([this, zOrder] { setLocalZOrder(zOrder); }));
        playAction(walkingActionFor(step), true);
        break;
    }
    case kStepMove:
        setPosition(step.Position);
        setLocalZOrder(step.Zorder);
        setScaleX(step.ScaleX);
        break;
    case kStepStand:
        playAction(kActionIdle, true);
        setLocalZOrder(step.Zorder);
        setScaleX(step.ScaleX);
        break;
    // The door steps only post a notification; the figure keeps its place and animation.
    case kStepOpenDoor:
        engine::NotificationCenter::getInstance()->postNotification(ENotify_OpenDoor, nullptr);
        break;
    case kStepCloseDoor:
        engine::NotificationCenter::getInstance()->postNotification(ENotify_CloseDoor, nullptr);
        break;
    default:
        break;
    }
    _stepIndex += 1;

    if (_stepIndex < static_cast<int>(_pathSteps.size())) {
        runAction(engine::Sequence::create(move, engine::DelayTime::create(step.Delay),
                                           engine::CallFunc::create([this] { doAction(); })));
        return;
    }
    // Both are set before idleAction() opens the bubble, so taps and a new walk are accepted from
    // then on.
    _canWalk = true;
    _status = ROLE_STATUS_IDLE;
    idleAction();
}

// The path's back view comes first, then the happy walk, then the sad one. A refused customer on a
// step with IsBack = 1 therefore walks with action 9, not 10.
int RoleArmature::walkingActionFor(const Path& step) const {
    if (step.IsBack > 0) {
        return kActionWalkBack;
    }
    if (_leavingHappy) {
        return kActionWalkHappy;
    }
    return _refused ? kActionWalkSad : kActionWalk;
}

// Cuts a walk short by placing the customer at the path's last record, whatever that step's Action
// is. Outside a walk it does nothing.
void RoleArmature::finishWalkInstance() {
    if (_status != ROLE_STATUS_WALKING) {
        return;
    }
    // Removes the pending call of doAction() as well; otherwise the walk would go on from the next
    // step after the jump.
    stopAllActions();
    if (!_pathSteps.empty()) {
        const Path& last = *_pathSteps.back();
        setPosition(last.Position);
        setLocalZOrder(last.Zorder);
        setScaleX(last.ScaleX);
    }
    _status = ROLE_STATUS_IDLE;
    _canWalk = true;
    idleAction();
    _dialog->setScale(1);
}

// Waiting --------------------------------------------------------------------

void RoleArmature::idleAction() {
    showDialog(0);
    runFidgetLoop();
}

void RoleArmature::waitAction() {
    hideDialog();
    runFidgetLoop();
}

// Does not look for a loop that is already running, so start it only after the earlier one has
// been stopped, as startWalk() does by tag.
void RoleArmature::runFidgetLoop() {
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kFidgetPause), engine::CallFunc::create([this] { fidget(); })));
    loop->setTag(kFidgetTag);
    runAction(loop);
}

// The remainder is 0, 1 or 2, which selects action 7, 8 or 3.
void RoleArmature::fidget() {
    static constexpr int kFidgets[] = {kActionFidget2, kActionFidget3, kActionFidget};
    playActionOnce(kFidgets[std::rand() % 3]);
}

// Kind 0 shows the garment at its icon scale, any other kind shows the picture at full size.
void RoleArmature::showDialog(int kind) {
    // An earlier pulse would otherwise go on and work against the new one on the same scale.
    _dialog->stopAllActions();
    setDialogShown(_dialog, true);
    // Starting from 0 makes the first round open the bubble from nothing. Later rounds start at 1
    // and only bounce. A round takes 0.95 s of movement and a 6 s rest.
    _dialog->setScale(0);
    _dialog->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 1.05f), engine::ScaleTo::create(0.1f, 0.95f),
                                 engine::ScaleTo::create(0.05f, 1.0f), engine::DelayTime::create(6))));
    playActionOnce(kActionFidget);
    _clothWidget->setScale(kind != 0 ? 1.0f : kGarmentIconScale);
}

void RoleArmature::showCheckoutDialog() {
    _dialog->setScale(1);
    // The bag is a frame of a sprite sheet, unlike the garment icons that setCloth() loads from
    // files.
    _clothWidget->loadTexture(kBagFrame, engine::ui::TextureResType::Plist);
    _clothWidget->setScale(1);
    showDialog(1);
}

void RoleArmature::hideDialog() {
    setDialogShown(_dialog, false);
}

// The order's reactions ------------------------------------------------------

void RoleArmature::acceptOrder() {
    playActionOnce(kActionHappy);
}

// Leaves by the out-door path one second after the cheer. _leavingHappy must be set by then, since
// walkingActionFor() reads it when the walk begins.
void RoleArmature::happyAndGoOutDoor() {
    playVoice(_role->LeaveSoundID);
    playActionOnce(kActionHappy);
    _leavingHappy = true;
    _locked = true;
    afterDelay(kLeaveDelay, [this] { startGoOutDoor(); });
}

// The counterpart for a refused order: _refused selects the sad walk, and the way back is
// _backPathID.
void RoleArmature::denyAndGoBack() {
    _refused = true;
    _locked = true;
    playVoice(_role->DespairSoundID);
    playActionOnce(kActionRefuse);
    afterDelay(kLeaveDelay, [this] { startGoBack(); });
}

// Moves the customer to the checkout at once, dropping a walk that may still be under way.
void RoleArmature::finishJobAndGotoBar() {
    stopAllActions();
    const std::vector<const Path*> outDoor = PathList::getInstance()->getPathListByID(kOutDoorPathID);
    if (!outDoor.empty()) {
        // The first record of the out-door path, so that the later walk out starts where the
        // customer stands.
        setPosition(outDoor.front()->Position);
    }
    _status = ROLE_STATUS_AT_BAR;
    // A walk stopped above would have left this false, and startGoOutDoor() would then be ignored.
    _canWalk = true;
    showCheckoutDialog();
    setScaleX(1);
    runFidgetLoop();
}

void RoleArmature::playRateStarAnimation() {
    hideDialog();
    // Three stars play animation 13, two play 12, and any other value, 0 included, plays 11.
    const int aniID = _rateStar == 3 ? 13 : _rateStar == 2 ? 12 : 11;
    AniList* anis = AniList::getInstance();
    if (engine::Armature* stars = anis->getAnimationArmature(aniID)) {
        stars->getAnimation()->play(anis->getAnimationName(aniID), -1, -1);
        stars->setPosition(_role->RateStarPos);
        addChild(stars);
        // The sparkle is added to the customer and not to the stars, as it has to outlast them:
        // they remove themselves right after it starts.
        stars->runAction(engine::Sequence::create(engine::DelayTime::create(1),
                                                  engine::CallFunc::create([this] { addRateStarSparkle(); }),
                                                  engine::RemoveSelf::create()));
    }
    playVoice(kRateStarSound);
}

void RoleArmature::addRateStarSparkle() {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kRateStarParticle);
    if (sparkle == nullptr) {
        return; // the reader said so
    }
    // Nothing keeps a pointer to the sparkle, so it has to remove itself when it has burnt out.
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(_role->RateStarPos);
    addChild(sparkle, 10);
}

// Picks one of eight neighbouring sounds: the remainder runs from 0 to 7, giving IDs 97 to 104.
void RoleArmature::playRandomFinishEffect() {
    playVoice(kFirstFinishSound + std::rand() % kFinishSoundCount);
}

// Helpers --------------------------------------------------------------------

void RoleArmature::afterDelay(float seconds, std::function<void()> then) {
    // The wait is an action on this node, so stopAllActions() before the time is up means the
    // callback does not run.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(std::move(then))));
}

const RoleAction* RoleArmature::findAction(int actionID) const {
    return RoleActionList::getInstance()->getRoleActionByID(_role->ID, actionID);
}

void RoleArmature::playAction(int actionID, bool loop) {
    const RoleAction* action = findAction(actionID);
    if (action == nullptr) {
        return;
    }
    _curAction = action;
    setAnimation(0, action->ActionName, loop);
}

void RoleArmature::playActionOnce(int actionID) {
    const RoleAction* action = findAction(actionID);
    if (action == nullptr) {
        return;
    }
    // Replaces whatever is playing or queued on track 0, so the latest reaction wins.
    setAnimation(0, action->ActionName, false);
    // Idle is queued to loop after the single run, and it becomes the current action already now.
    // Without an idle record nothing follows and _curAction stays unchanged.
    if (const RoleAction* idle = findAction(kActionIdle)) {
        addAnimation(0, idle->ActionName, true, 0);
        _curAction = idle;
    }
}
