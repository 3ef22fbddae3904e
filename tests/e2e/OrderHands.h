#pragma once

#include "GameRoad.h"

class AlertDialog;
class BuySuccessForm;
class SelectClothForm;
class UnlockForm;

// A player's hands on the order pop-up beyond picking a garment: refusing
// the order, buying a padlocked garment and watching a video for one.
class OrderHands {
public:
    explicit OrderHands(GameRoad& road) : _road(road) {}

    // The slot that offers garment `clothID`, or null.
    static engine::ui::Widget* slotOf(const SelectClothForm* popup, int clothID);
    // Whether the slot of that garment shows its lock mark.
    static bool showsLock(const SelectClothForm* popup, int clothID);

    // The exit button; waits until the pop-up has gone.
    bool refuse(SelectClothForm* popup);

    // Taps a padlocked garment and waits for the coin-unlock pop-up.
    UnlockForm* openCoinUnlock(SelectClothForm* popup, int clothID);
    // Taps the price and waits for the item-obtained pop-up.
    BuySuccessForm* payCoins(UnlockForm* unlock);
    // Taps the item-obtained pop-up; waits until it and the unlock pop-up have gone.
    bool takeObtained(BuySuccessForm* obtained);

    // Taps a video-locked garment and waits for the watch-video box.
    AlertDialog* openVideoOffer(SelectClothForm* popup, int clothID);
    // The box's video button; the desktop host grants the video at once.
    bool watchVideo(AlertDialog* box);

private:
    // Taps the slot of a locked garment and waits for the offer it opens.
    template <typename T> T* tapLockedGarment(SelectClothForm* popup, int clothID, float settle);

    GameRoad& _road;
};
