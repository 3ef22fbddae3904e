#pragma once

#include <vector>

#include "UI/Form.h"
#include "engine/ui/Widget.h"

class Role;
class RoleArmature;

namespace engine {
class SkeletonNode;
}

enum CheckOutPhase : int {
    CHECKOUT_PHASE_NONE = 0,
    CHECKOUT_PHASE_SORT = 1,
    CHECKOUT_PHASE_RECEIPT = 2,
    CHECKOUT_PHASE_BAG = 3,
    CHECKOUT_PHASE_DONE = 4,
};

// The payment of an order. The customer's money is laid out on the counter
// and sorted piece by piece into the cashier's open drawer; when the drawer
// closes the job's coins go into the purse. The receipt and then the bag are
// handed to the customer, and Next goes back to the hall, which records the
// job.
class CheckOutForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_CheckOut.json";
    static constexpr const char* kCashierJson = "imgs/skeleton/shouyin/shouyin.json";
    static constexpr const char* kCashierAtlas = "imgs/skeleton/shouyin/shouyin.atlas";
    static constexpr const char* kDoneParticle = "animation/effect_wancheng.plist";
    static constexpr int kMoneyCount = 6;

    static CheckOutForm* create();

    CheckOutForm();
    ~CheckOutForm() override;
    bool init() override;

    CheckOutPhase getPhase() const { return _phase; }
    engine::ui::Widget* getLayout() const { return _root; }
    RoleArmature* getCustomerFigure() const { return _customerFigure; }
    engine::SkeletonNode* getCashier() const { return _cashier; }
    engine::Node* getMoneyLayer() const { return _moneyLayer; }
    const std::vector<engine::ui::Widget*>& getMoney() const { return _money; }
    const std::vector<engine::ui::Widget*>& getCompartments() const { return _compartments; }

    // The kind of the money laid at marker 1..6: 1 -> 0, 2 -> 0 or 1, 3 -> 1,
    // 4 -> 2, 5 -> 2 or 3, 6 -> 3 (draws only for markers 2 and 5).
    static int moneyKindOfMarker(int marker);

private:
    void createUI();
    void createCustomerFigure();
    void createCashier();
    void playOpenAnimation();
    void layOutMoney();
    void showCoinGuide();
    void onTouchCoinCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void dropIntoCompartment(engine::ui::Widget* piece);
    bool isAllMoneySorted() const;
    void playFninishAnimation();
    void onDrawerClosed();
    void onTouchTicker(engine::ui::TouchEventType type);
    void onTouchBag(engine::ui::TouchEventType type);
    void onTouchNext(engine::ui::TouchEventType type);
    void showHandGuide(engine::Node* from);
    void playDoneEffect();
    engine::Rect customerRect() const;
    engine::Vec2 customerPoint() const;

    const Role* _role = nullptr;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _bag = nullptr;
    engine::ui::Widget* _ticker = nullptr;
    engine::ui::Widget* _next = nullptr;
    engine::ui::Widget* _cloth = nullptr;
    RoleArmature* _customerFigure = nullptr;
    engine::SkeletonNode* _cashier = nullptr;
    engine::Node* _moneyLayer = nullptr;
    std::vector<engine::ui::Widget*> _money;
    std::vector<engine::ui::Widget*> _compartments;
    CheckOutPhase _phase = CHECKOUT_PHASE_NONE;
};
