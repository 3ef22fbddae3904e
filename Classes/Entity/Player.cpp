/*
 * Carries the order in progress and scores it at the end. Setters record the customer, garment and
 * lengths, and finishJob turns them into stars and pay. It has to run before reset, which drops
 * the customer whose wish it compares with the garment made.
 */
#include "Entity/Player.h"

#include <algorithm>

#include "Entity/ClothClassList.h"
#include "Entity/Customer.h"

Player::Player(const ClothClassList* catalogue) : _catalogue(catalogue) {}

Player::~Player() {
    releaseItems();
}

void Player::forgetCustomer(const Customer* customer) {
    if (_customer == customer) {
        _customer = nullptr;
    }
}

void Player::addItemData(ItemData* item) {
    if (item != nullptr) {
        _vItemData.push_back(item);
    }
}

void Player::reset() {
    _customer = nullptr;
    releaseItems();
}

void Player::releaseItems() {
    // The list owns one reference to each item and gives it back here. Clearing afterwards keeps
    // the destructor from releasing the same items again after a reset.
    for (ItemData* item : _vItemData) {
        item->release();
    }
    _vItemData.clear();
}

const ClothClassList& Player::catalogue() const {
    return _catalogue != nullptr ? *_catalogue : *ClothClassList::getInstance();
}

void Player::finishJob() {
    // Without a customer the garment made is taken as the one asked for; a
    // garment without a record prices and pays 0.
    const int wanted = _customer != nullptr ? _customer->getClothID() : _clothID;
    const int made = _clothID;
    const Cloth* wantedCloth = catalogue().getClothByID(wanted);
    const Cloth* madeCloth = catalogue().getClothByID(made);
    const int wantedPrice = wantedCloth != nullptr ? wantedCloth->Price : 0;
    const int madePrice = madeCloth != nullptr ? madeCloth->Price : 0;

    int match = 1;
    if (wanted == made) {
        match = 3;
    } else if (wantedPrice < madePrice) {
        // A wrong garment still earns 2 if it is dearer than the one asked for, such as 80 made
        // against 50 wanted.
        match = 2;
    }
    // Widened so the subtraction cannot overflow int. Measuring 51 for a required 50 gives fit 2;
    // 49 gives -1 and so fit 1.
    const long long extra = static_cast<long long>(_measuredLength) - _requiredLength;
    const int fit = extra == 0 ? 3 : (extra == 1 ? 2 : 1);

    // The cast cuts off the half: match 2 and fit 3 give 3.5, so 3 stars. Two 3s give 4, which the
    // clamp brings down to 3.
    const int raw = static_cast<int>((match + fit) * 0.5 + 1);
    _stars = std::clamp(raw, 1, 3);
    // Pay follows the garment asked for, not the one made.
    _bonus = wantedCloth != nullptr ? wantedCloth->Bonus : 0;
}
