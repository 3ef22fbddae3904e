/*
 * Works the order pop-up's other outcomes: refusal, a coin purchase and a video unlock. Both
 * unlock routes start in tapLockedGarment, which finds the slot by garment ID, taps it and waits
 * for the kind of screen expected. The coin route then runs openCoinUnlock, payCoins and
 * takeObtained in that order, while the video route runs openVideoOffer and watchVideo.
 */
#include "OrderHands.h"

#include <string>

#include "Hall/SelectClothForm.h"
#include "UI/AlertDialog.h"
#include "UI/BuySuccessForm.h"
#include "UI/UnlockForm.h"

// Slots are named from Img_Item1 and carry the garment ID as their tag. A hidden slot is passed
// over even when its tag matches.
engine::ui::Widget* OrderHands::slotOf(const SelectClothForm* popup, int clothID) {
    for (int k = 1; k <= SelectClothForm::kSlotCount; ++k) {
        engine::ui::Widget* slot = GameRoad::widget(popup->getLayout(), "Img_Item" + std::to_string(k));
        if (slot && slot->isVisible() && slot->getTag() == clothID) {
            return slot;
        }
    }
    return nullptr;
}

// False covers three cases: no slot for the garment, no lock widget in it, or a hidden lock. A
// caller that must tell them apart has to ask slotOf first.
bool OrderHands::showsLock(const SelectClothForm* popup, int clothID) {
    engine::ui::Widget* slot = slotOf(popup, clothID);
    engine::ui::Widget* lock = slot ? GameRoad::widget(slot, "Img_Lock") : nullptr;
    return lock && lock->isVisible();
}

bool OrderHands::refuse(SelectClothForm* popup) {
    engine::ui::Widget* exit = GameRoad::widget(popup->getLayout(), "Btn_Exit");
    if (!exit) {
        return false;
    }
    _road.tap(exit);
    return _road.waitFor([this] { return _road.screen<SelectClothForm>() == nullptr; }, 2);
}

// The template can stay in this source file because it is private and its two uses are below.
// Settle is the extra wait after the offer is found, so that its opening animation does not meet
// the next tap.
template <typename T> T* OrderHands::tapLockedGarment(SelectClothForm* popup, int clothID, float settle) {
    engine::ui::Widget* slot = slotOf(popup, clothID);
    if (!slot) {
        return nullptr;
    }
    _road.tap(slot);
    T* offer = _road.waitForScreen<T>(1);
    if (offer) {
        _road.wait(settle);
    }
    return offer;
}

UnlockForm* OrderHands::openCoinUnlock(SelectClothForm* popup, int clothID) {
    return tapLockedGarment<UnlockForm>(popup, clothID, 0.8f); // the price panel has popped in
}

BuySuccessForm* OrderHands::payCoins(UnlockForm* unlock) {
    engine::ui::Widget* price = GameRoad::widget(unlock, "Img_Unlock_Item1");
    if (!price) {
        return nullptr;
    }
    _road.tap(price);
    BuySuccessForm* obtained = nullptr;
    // The wait's own result is not needed: the lambda stores each lookup in obtained, which stays
    // null if the second runs out.
    _road.waitFor(
        [&] {
            // The item-obtained pop-up sits on the unlock pop-up.
            obtained = screenOf<BuySuccessForm>(unlock);
            return obtained != nullptr;
        },
        1);
    if (obtained) {
        _road.wait(0.5f);
    }
    return obtained;
}

bool OrderHands::takeObtained(BuySuccessForm* obtained) {
    _road.tap(GameRoad::widget(obtained, "Panel_BuySuccess"));
    // Only the unlock pop-up is watched, as the obtained one sits on it and goes with it.
    return _road.waitFor([this] { return _road.screen<UnlockForm>() == nullptr; }, 1);
}

AlertDialog* OrderHands::openVideoOffer(SelectClothForm* popup, int clothID) {
    return tapLockedGarment<AlertDialog>(popup, clothID, 0.5f); // it has opened
}

bool OrderHands::watchVideo(AlertDialog* box) {
    engine::ui::Widget* video = GameRoad::widget(box, "Btn_Video");
    if (!video || !video->isVisible()) {
        return false;
    }
    _road.tap(video);
    // The box closes, the host plays and reports, the pop-up redraws its locks.
    if (!_road.waitFor([this] { return _road.screen<AlertDialog>() == nullptr; }, 1)) {
        return false;
    }
    _road.wait(0.3f);
    return true;
}
