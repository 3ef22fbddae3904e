/*
 * Carries a sale from the hall's bag to the payment screen and back. The calls must follow the
 * order handOverBag, sortMoney, handOverAndLeave, because each one relies on the window or phase
 * the one before has reached. The current form is asked for anew through GameScene, and waits
 * follow the steps that animate.
 */
#include "PaymentHands.h"

#include "Hall/CheckOutForm.h"
#include "Hall/HallForm.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "engine/ui/ImageView.h"

namespace {

engine::Vec2 worldOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// A matching window ID is not enough; the form must exist too, so a wait on this does not end
// before there is something to act on.
bool showing(int id) {
    GameScene* day = GameScene::running();
    return day && day->getCurrentWindowID() == id && day->getCurrentForm();
}

} // namespace

bool PaymentHands::handOverBag(RoleArmature* customer) {
    GameScene* day = GameScene::running();
    auto* hall = day ? dynamic_cast<HallForm*>(day->getHallForm()) : nullptr;
    if (!hall || !hall->getBag() || !hall->getBag()->isVisible()) {
        return false;
    }
    _road.dragTo(hall->getBag(), GameRoad::centre(customer->getBody()));
    return _road.waitFor([] { return showing(WINDOW_CHECK_OUT); }, 3);
}

CheckOutForm* PaymentHands::payment() const {
    GameScene* day = GameScene::running();
    return day && day->getCurrentWindowID() == WINDOW_CHECK_OUT
               ? dynamic_cast<CheckOutForm*>(day->getCurrentForm())
               : nullptr;
}

bool PaymentHands::sortMoney() {
    CheckOutForm* form = payment();
    if (!form) {
        return false;
    }
    _road.wait(1.6f);
    for (engine::ui::Widget* piece : form->getMoney()) {
        // The tag names the compartment the piece's kind goes into.
        const auto compartment = static_cast<size_t>(piece->getTag());
        if (compartment >= form->getCompartments().size()) {
            return false;
        }
        _road.trace({worldOf(piece), GameRoad::centre(form->getCompartments()[compartment])}, true, 1);
    }
    // The closing takes about 1.8 seconds in all, which leaves 0.2 to spare before the phase is
    // read.
    _road.wait(2.0f); // the drawer closes a second after the last piece, in 0.8 s
    return form->getPhase() == CHECKOUT_PHASE_RECEIPT;
}

// Drops the item 100 units above the figure's position. It uses payment() without a test, so the
// payment screen must be current.
void PaymentHands::handOver(engine::ui::Widget* item) {
    _road.dragTo(item, worldOf(payment()->getCustomerFigure()) + engine::Vec2(0, 100));
    _road.app().step();
}

bool PaymentHands::handOverAndLeave() {
    CheckOutForm* form = payment();
    if (!form) {
        return false;
    }
    handOver(GameRoad::widget(form->getLayout(), "Img_Ticker"));
    handOver(GameRoad::widget(form->getLayout(), "Image_Bag"));
    // Both hand-overs must have been accepted by now, or Next is not tried.
    if (form->getPhase() != CHECKOUT_PHASE_DONE) {
        return false;
    }
    _road.wait(1.2f);
    _road.tap(GameRoad::widget(form->getLayout(), "Btn_Next"));
    return _road.waitFor([] { return showing(WINDOW_HALL); }, 2);
}
