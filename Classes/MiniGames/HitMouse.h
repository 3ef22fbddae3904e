#pragma once

#include <string>

#include "engine/anim/Armature.h"

enum MOUSE : int {
    MOUSE_NORMAL = 0,
    MOUSE_LANE_CHANGER = 1,
    MOUSE_FAST = 2,
};

enum MOUSESTATE : int {
    MOUSE_RUNNING = 0,
    MOUSE_HIT = 1,
};

// A mouse of hit the mice: an armature of "HitMouseAni" of one kind.
class Mouse : public engine::Armature {
public:
    static Mouse* create(const std::string& name, MOUSE kind);

    MOUSE getKind() const { return _kind; }
    MOUSESTATE getState() const { return _state; }
    void setState(MOUSESTATE state) { _state = state; }

    void playRunAnimation();
    void playDieAnimation();
    // Around the mouse's position, the same for every kind.
    engine::Rect collisionRect() const;

    int starsForHit() const;
    int secondsLostOnEscape() const;
    std::string escapeLabelFrame() const;

protected:
    Mouse(std::string name, MOUSE kind);
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    void playMovement(int index);

    MOUSE _kind;
    MOUSESTATE _state = MOUSE_RUNNING;
};
