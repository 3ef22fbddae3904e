/*
 * Plays a box's movements by index, picking the index from whether the box holds the cat. The play
 * methods all end in playAfter, which starts the movement at once or after a delay.
 */
#include "MiniGames/FindCatBox.h"

#include "engine/action/Actions.h"

using namespace engine;

namespace {
constexpr int kStartWithCat = 0;
constexpr int kStartEmpty = 1;
constexpr int kOpenWithCat = 4;
constexpr int kOpenEmpty = 5;
constexpr int kWrongPick = 6;
} // namespace

Box* Box::create(const std::string& name, BOXSTATE state) {
    return createObject<Box>(name, state);
}

Box::Box(std::string name, BOXSTATE state) : Armature(std::move(name)), _state(state) {}

void Box::playInitAnimation() {
    playAfter(0, _state == BOX_WITH_CAT ? kStartWithCat : kStartEmpty);
}

void Box::playOpenAnimation(float delay) {
    playAfter(delay, _state == BOX_WITH_CAT ? kOpenWithCat : kOpenEmpty);
}

// The same movement whatever the box holds.
void Box::playOpenWrongAnimation(float delay) {
    playAfter(delay, kWrongPick);
}

void Box::playAfter(float delay, int movement) {
    // The running movement stops right away, even when the next one has still to wait for its
    // delay.
    getAnimation()->stop();
    if (delay <= 0) {
        getAnimation()->playByIndex(movement);
        return;
    }
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, movement] {
                                   getAnimation()->playByIndex(movement);
                               })));
}
