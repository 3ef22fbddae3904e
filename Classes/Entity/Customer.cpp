/*
 * Tells the Player when a customer is destroyed, so that it does not keep a dangling pointer.
 */
#include "Entity/Customer.h"

#include "Entity/Player.h"

Customer::~Customer() {
    Player::getInstance()->forgetCustomer(this);
}
