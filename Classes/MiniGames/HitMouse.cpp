/*
 * Looks up a mouse's movements, stars and escape penalty in one table by its kind, so tuning a
 * kind means editing one row.
 */
#include "MiniGames/HitMouse.h"

using namespace engine;

namespace {

struct MouseKind {
    int runMovement;
    int hitMovement;
    int stars;
    int secondsLost;
    const char* escapeFrame;
};

// Indexed by the MOUSE value, so the rows must keep that enum's order.
const MouseKind kKinds[] = {
    {6, 7, 1, 2, "ani_suzi_2s.png"},
    {2, 3, 2, 5, "ani_suzi_5s.png"},
    {4, 5, 3, 10, "ani_suzi_10s.png"},
};

} // namespace

Mouse* Mouse::create(const std::string& name, MOUSE kind) {
    return createObject<Mouse>(name, kind);
}

Mouse::Mouse(std::string name, MOUSE kind) : Armature(std::move(name)), _kind(kind) {}

void Mouse::playRunAnimation() {
    playMovement(kKinds[_kind].runMovement);
}

void Mouse::playDieAnimation() {
    playMovement(kKinds[_kind].hitMovement);
}

void Mouse::playMovement(int index) {
    getAnimation()->stop();
    // Cleared before playing, so a callback set for the last movement does not hear this one.
    getAnimation()->setMovementEventCallback(nullptr);
    getAnimation()->playByIndex(index);
}

Rect Mouse::collisionRect() const {
    const Vec2& at = getPosition();
    // A mouse at (200, 100) covers x 120 to 280 and y 50 to 150.
    return Rect(at.x - 80, at.y - 50, 160, 100);
}

int Mouse::starsForHit() const {
    return kKinds[_kind].stars;
}

int Mouse::secondsLostOnEscape() const {
    return kKinds[_kind].secondsLost;
}

std::string Mouse::escapeLabelFrame() const {
    return kKinds[_kind].escapeFrame;
}
