#pragma once

#include <array>

#include "UI/Form.h"
#include "engine/base/RefPtr.h"

class Cloth;

// The order pop-up: the current customer shown large with the garment asked
// for in a bubble, and the garments of that garment's class with their locks,
// prices and day badges. Choosing a garment starts the measuring step; the
// close button drops the order (the customer waits on); the exit button
// refuses it. The first of these, or the back key, closes the pop-up, and
// every later touch or key is ignored.
class SelectClothForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Select.json";
    static constexpr int kSlotCount = 6;
    static constexpr float kHeroScale = 2.5f;
    static constexpr float kButtonDelay = 0.1f;
    static constexpr float kChoiceDelay = 0.3f;
    static constexpr float kLockedSlotHomeSeconds = 0.5f;
    static constexpr int kNotOpenZ = 5;

    static SelectClothForm* create();

    SelectClothForm();
    ~SelectClothForm() override;
    bool init() override;
    void show();

    // A finished video: the marks again.
    void refresh(engine::Ref* object) override;
    // Drops the order; also the back key.
    void closeForm(engine::Ref* object) override;
    void refreshList(engine::Ref* object);

    bool isClosing() const { return _isClosing; }
    engine::ui::Widget* getLayout() const { return _root; }
    engine::ui::Widget* getNotOpenPanel() const { return _notOpenPanel.get(); }

    // Whether a lockable garment opens only on a later day (the day counter).
    static bool isNotYetOpen(const Cloth& cloth, int day);

private:
    void createUI();
    void createButtons();
    void createSlots();
    void createNotOpenPanel();
    void showAskedCloth();
    void showCustomer();
    void onClickItem(engine::Ref* sender, engine::ui::TouchEventType type);
    // True when the lock kept the garment from being chosen.
    bool handleLock(engine::ui::Widget* slot, const Cloth& cloth);
    void showNotOpen(const Cloth& cloth);
    void chooseCloth(engine::ui::Widget* slot, const Cloth& cloth);
    void dropOrder();
    // The first closing input wins; false for every later one.
    bool beginClosing();
    engine::ui::Widget* slotWidget(int k) const;

    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _dialog = nullptr;
    engine::RefPtr<engine::ui::Widget> _notOpenPanel;
    engine::ui::Widget* _notOpenDialog = nullptr;
    std::array<const Cloth*, kSlotCount> _slotCloths{};
    bool _isClosing = false;
};
