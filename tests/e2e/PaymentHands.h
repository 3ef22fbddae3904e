#pragma once

#include "GameRoad.h"

class CheckOutForm;
class RoleArmature;

// A player's hands at the counter: the bag handed to the customer in the
// hall, then on the payment screen the money sorted into the drawer, the
// receipt and the bag handed over and Next.
class PaymentHands {
public:
    explicit PaymentHands(GameRoad& road) : _road(road) {}

    // Drags the hall's bag onto the customer and waits for the payment screen.
    bool handOverBag(RoleArmature* customer);
    CheckOutForm* payment() const;
    // Sorts every piece of money into its compartment and waits for the drawer to close.
    bool sortMoney();
    // The receipt, then the bag, to the customer, then Next back to the hall.
    bool handOverAndLeave();

private:
    void handOver(engine::ui::Widget* item);

    GameRoad& _road;
};
