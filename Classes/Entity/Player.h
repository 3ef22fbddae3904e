#pragma once

#include <vector>

#include "Entity/ItemData.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

class ClothClassList;
class Customer;

// The order in progress, carried from the hall through every workshop step
// to the payment, and the stars and coins it earns.
class Player : public wex::Singleton<Player, engine::Ref> {
public:
    // Prices and pay come from the catalogue given, else the game's one.
    explicit Player(const ClothClassList* catalogue = nullptr);
    ~Player() override;

    Customer* getCustomer() const { return _customer; }
    void setCustomer(Customer* customer) { _customer = customer; }
    // Clears the current customer when it is this one (it is going away).
    void forgetCustomer(const Customer* customer);

    int getClothID() const { return _clothID; }
    void setClothID(int clothID) { _clothID = clothID; }
    int getRequiredLength() const { return _requiredLength; }
    void setRequiredLength(int length) { _requiredLength = length; }
    int getMeasuredLength() const { return _measuredLength; }
    void setMeasuredLength(int length) { _measuredLength = length; }
    int getMaterialID() const { return _materialID; }
    void setMaterialID(int materialID) { _materialID = materialID; }

    // Takes over the reference the caller made with new ItemData(...).
    void addItemData(ItemData* item);
    const std::vector<ItemData*>& getItemDatas() const { return _vItemData; }

    int getStars() const { return _stars; }
    int getBonus() const { return _bonus; }

    // Ends the order: no customer, no attached items. The garment, fabric,
    // lengths, stars and pay stay until they are next written.
    void reset();
    // Scores the finished job into the stars and the pay.
    void finishJob();

private:
    void releaseItems();
    const ClothClassList& catalogue() const;

    const ClothClassList* _catalogue;
    Customer* _customer = nullptr;
    int _clothID = -1;
    int _requiredLength = 0;
    int _measuredLength = 0;
    int _materialID = -1;
    std::vector<ItemData*> _vItemData;
    int _stars = 0;
    int _bonus = 0;
};
