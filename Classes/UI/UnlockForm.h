#pragma once

#include "UI/Form.h"

// The pop-up that sells one locked item for coins: a fabric (type 1), a
// garment (2), an outfit item (3) or a decoration (4). Paying unlocks the
// item for good, takes the price, shows the item-obtained pop-up and has
// every screen with locks redraw them.
class UnlockForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Unlock.json";
    static constexpr int kNotEnoughCoinsMessage = 3;

    static UnlockForm* create(int itemId, int type);

    UnlockForm(int itemId, int type);
    ~UnlockForm() override;
    bool init() override;
    void show();

    // Fills the coin panel from the item's record and its store row.
    void refresh(engine::Ref* object) override;
    void closeForm(engine::Ref* object) override;
    void unlockSuccess();

private:
    // What the pop-up shows and awards for the item; found is false without a record.
    struct Offer {
        bool found = false;
        std::string picture;
        int price = 0;
        float iconScale = 1.0f;
        float awardScale = 1.0f;
    };

    void createUI();
    Offer offer() const;
    void buyWithCoins();

    int _itemId;
    int _type;
    engine::Node* _root = nullptr;
    engine::ui::Widget* _coinPanel = nullptr;
};
