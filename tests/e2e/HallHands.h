#pragma once

#include <cstddef>

#include "GameRoad.h"

class HallForm;
class RoleArmature;
class SelectClothForm;

// A player's hands in the shop hall: the broom, the gate, the customers and
// the order pop-up.
class HallHands {
public:
    explicit HallHands(GameRoad& road) : _road(road) {}

    // The hall of the running working day, once it is the screen shown.
    HallForm* hall() const;
    // Drags the broom over the chips, pass after pass, until the floor is clean.
    bool sweepFloor();
    bool openGate();
    // Waits until the day has `count` customers and the last of them waits.
    RoleArmature* waitForCustomer(size_t count, float maxSeconds = 40);
    // Taps a waiting customer and waits for the order pop-up.
    SelectClothForm* takeOrder(RoleArmature* customer);
    // Taps the garment the customer asked for; false when the pop-up has none.
    bool chooseGarment(SelectClothForm* popup, int clothID);

private:
    void sweepAt(const engine::Vec2& chip);

    GameRoad& _road;
};
