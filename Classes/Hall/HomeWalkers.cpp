// The title screen's passers-by: one every 8 s walks along the road, and
// either passes, stops for a moment, or enters the shop.
#include <cstdlib>

#include "Entity/Role.h"
#include "Entity/RoleAction.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Hall/HomeForm.h"
#include "Hall/RoleArmature.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"

namespace {

constexpr int kRoleCount = 4;
constexpr int kActionEnterWalk = 9;
constexpr int kActionWalk = 11;
// The first of two neighbouring actions: createPlayer() adds 0 or 1, so a stopping walker plays 7
// or 8.
constexpr int kActionFidget = 7;
constexpr int kWalkerZ = 4;
constexpr float kRoadOffset = 100;
constexpr float kOffScreen = 100;
constexpr float kStopSeconds = 2.0f;
constexpr float kDoorSeconds = 1.0f;

} // namespace

// Picks a role, a side and a course. r2 % 10 is above 5 for 6 to 9, so about 4 in 10 walkers enter
// the shop; the others split evenly between walking past and stopping on the way, about 3 in 10
// each.
void HomeForm::createPlayer(float) {
    const int r1 = std::rand();
    const int r2 = std::rand();
    // Counts up even if no walker can be made, so the next call tries the next role instead of the
    // same one. The roles take turns: count 5 gives role 5 % 4 = 1.
    const int k = _playerCount++;
    // A role without a record adds nobody (RoleArmature says so); the next one comes as usual.
    RoleArmature* walker = RoleArmature::create(RoleList::getInstance()->getRoleByID(k % kRoleCount));
    if (!walker) {
        return;
    }
    playRoleAction(walker, kActionWalk, true);
    _sceneryLayer->addChild(walker, kWalkerZ);

    const float width = _winSize.width;
    const float y = _roadPoint.y - kRoadOffset;
    const bool fromRight = r1 % 2 == 1;
    const engine::Vec2 start = fromRight ? engine::Vec2{width + kOffScreen, y} : engine::Vec2{-kOffScreen, y};
    const engine::Vec2 end = fromRight ? engine::Vec2{-kOffScreen, y} : engine::Vec2{width + kOffScreen, y};
    walker->setPosition(start);
    // Walkers from the left are mirrored to face the way they go; those from the right keep the
    // scale they were created with.
    if (!fromRight) {
        walker->setScaleX(-1);
    }
    if (r2 % 10 > 5) {
        walkToDoor(walker);
        return;
    }
    if (std::rand() % 10 > 4) {
        walkAlong(walker, end);
        return;
    }
    // A spread of 0 to 299 varies the stop around the middle. At a width of 960, a walker from the
    // right stops between x 281 and 580, one from the left between 380 and 679.
    const float spread = static_cast<float>(std::rand() % 300);
    const float stopX = fromRight ? width * 0.5f + 100 - spread : width * 0.5f - 100 + spread;
    const int fidget = kActionFidget + (std::rand() & 1);
    walkAndStop(walker, {stopX, y}, fidget, end);
}

// The time is worked out from where the walker stands now, so its start position must be set
// first. It removes itself at the far side.
void HomeForm::walkAlong(RoleArmature* walker, const engine::Vec2& end) {
    walker->runAction(engine::Sequence::create(engine::MoveTo::create(walkSeconds(walker, end), end),
                                               engine::RemoveSelf::create()));
}

// Keeps the walker's height, so it moves level to the road point; there the door opens and
// onEnterDoorCall() takes over.
void HomeForm::walkToDoor(RoleArmature* walker) {
    const engine::Vec2 road{_roadPoint.x, walker->getPositionY()};
    walker->runAction(engine::Sequence::create(engine::MoveTo::create(walkSeconds(walker, road), road),
                                               engine::CallFunc::create([this, walker] {
                                                   playRoleAction(walker, kActionEnterWalk, true);
                                                   _door->setAnimation(0, "door_open", false);
                                                   _door->addAnimation(0, "door_open_stand", true);
                                                   onEnterDoorCall(walker);
                                               })));
}

void HomeForm::walkAndStop(RoleArmature* walker, const engine::Vec2& stop, int fidget,
                           const engine::Vec2& end) {
    walker->runAction(engine::Sequence::create(
        engine::MoveTo::create(walkSeconds(walker, stop), stop),
        engine::CallFunc::create([walker, fidget] { playRoleAction(walker, fidget, false); }),
        engine::DelayTime::create(kStopSeconds),
        engine::CallFunc::create([walker] { playRoleAction(walker, kActionWalk, true); }),
        engine::MoveTo::create(stop.distance(end) / kWalkSpeed, end), engine::RemoveSelf::create()));
}

void HomeForm::onEnterDoorCall(RoleArmature* walker) {
    // Inside the background skeleton the door and the shop front are drawn over the walker.
    const engine::RefPtr<RoleArmature> keep(walker);
    // The walker changes parents while its own sequence is running. Passing false keeps its
    // actions, and the reference above keeps it alive while it has no parent.
    walker->removeFromParentAndCleanup(false);
    _background->addChild(walker);
    // One second to reach the door, then the door closes, and the walker stays one more second
    // before it is removed.
    walker->runAction(engine::Sequence::create(
        engine::MoveTo::create(kDoorSeconds, _doorPoint), engine::CallFunc::create([this] {
            _door->setAnimation(0, "door_close", false);
            _door->addAnimation(0, "door_close_stand", true);
        }),
        engine::DelayTime::create(kDoorSeconds), engine::RemoveSelf::create()));
}

// If the role has no such action, the current animation goes on.
void HomeForm::playRoleAction(RoleArmature* walker, int actionID, bool loop) {
    const RoleAction* action = RoleActionList::getInstance()->getRoleActionByID(walker->_role->ID, actionID);
    if (action) {
        walker->setAnimation(0, action->ActionName, loop);
    }
}

// Keeps the speed the same for any distance: 1160 units at 100 a second take 11.6 seconds.
float HomeForm::walkSeconds(const engine::Node* walker, const engine::Vec2& to) {
    return walker->getPosition().distance(to) / kWalkSpeed;
}
