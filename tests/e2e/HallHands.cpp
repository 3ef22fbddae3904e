/*
 * Drives the shop hall through taps and drags on the shared GameRoad, reporting a missing screen
 * or widget as false or null instead of asserting. Most methods fetch the hall afresh through
 * hall(), then act and wait for the game to reach the expected state. The customer from
 * waitForCustomer goes to takeOrder, whose pop-up goes to chooseGarment.
 */
#include "HallHands.h"

#include <string>
#include <vector>

#include "Hall/HallForm.h"
#include "Hall/RoleArmature.h"
#include "Hall/SelectClothForm.h"
#include "UI/GameScene.h"
#include "engine/render/Sprite.h"

namespace {

// The broom is drawn this far below and left of the finger that holds it.
constexpr float kFingerToBroomX = 100;
constexpr float kFingerToBroomY = 120;
constexpr int kSweepPasses = 6;

engine::Vec2 worldOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

} // namespace

HallForm* HallHands::hall() const {
    GameScene* day = GameScene::running();
    if (!day || day->getCurrentWindowID() != WINDOW_HALL) {
        return nullptr;
    }
    return dynamic_cast<HallForm*>(day->getCurrentForm());
}

bool HallHands::sweepFloor() {
    HallForm* shop = hall();
    if (!shop) {
        return false;
    }
    engine::Node* broom = shop->getCleaner();
    _road.app().touchBegan(GameRoad::centre(broom));
    _road.app().step();
    // Removing a chip shifts the rest down while the index still moves up, so one pass can skip
    // chips: with A, B, C, sweeping A at index 0 leaves C at index 1. Later passes collect B, up
    // to kSweepPasses.
    for (int pass = 0; pass < kSweepPasses && !shop->getTrash().empty(); ++pass) {
        // A swept chip leaves the list at once and the scene soon after, so
        // the list is read afresh for every chip.
        for (size_t i = 0; i < shop->getTrash().size(); ++i) {
            sweepAt(worldOf(shop->getTrash()[i]));
        }
        _road.wait(1.0f); // the chips stop shaking
    }
    _road.app().touchEnded(GameRoad::centre(broom));
    _road.app().step();
    return shop->isFloorClean();
}

// Moves the held finger so that the broom, not the finger, lands on the chip: a chip at (300, 200)
// puts the finger at (400, 320). It needs the touch that sweepFloor has begun.
void HallHands::sweepAt(const engine::Vec2& chip) {
    _road.app().touchMoved(chip + engine::Vec2(kFingerToBroomX, kFingerToBroomY));
    _road.app().step();
}

bool HallHands::openGate() {
    HallForm* shop = hall();
    engine::ui::Widget* gate = shop ? GameRoad::widget(shop->getLayout(), "Panel_11") : nullptr;
    if (!gate) {
        return false;
    }
    _road.tap(gate);
    return _road.waitFor([shop] { return shop->getHallState() == HALL_STATE_OPEN; }, 2);
}

RoleArmature* HallHands::waitForCustomer(size_t count, float maxSeconds) {
    HallForm* shop = hall();
    if (!shop) {
        return nullptr;
    }
    const bool arrived = _road.waitFor(
        [&] {
            // The size test must come first, since it guards the index. The count is one-based, so
            // it must be at least 1.
            return shop->getCustomers().size() >= count &&
                   shop->getCustomers()[count - 1]->getRoleStatus() == ROLE_STATUS_IDLE;
        },
        maxSeconds);
    return arrived ? shop->getCustomers()[count - 1] : nullptr;
}

SelectClothForm* HallHands::takeOrder(RoleArmature* customer) {
    _road.tap(customer->getBody());
    SelectClothForm* popup = _road.waitForScreen<SelectClothForm>(3);
    if (popup) {
        _road.wait(0.4f); // it has opened
    }
    return popup;
}

bool HallHands::chooseGarment(SelectClothForm* popup, int clothID) {
    for (int k = 1; k <= SelectClothForm::kSlotCount; ++k) {
        engine::ui::Widget* slot = GameRoad::widget(popup->getLayout(), "Img_Item" + std::to_string(k));
        if (slot && slot->isVisible() && slot->getTag() == clothID) {
            _road.tap(slot);
            return true;
        }
    }
    return false;
}
