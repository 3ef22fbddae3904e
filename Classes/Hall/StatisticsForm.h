#pragma once

#include <vector>

#include "UI/Form.h"
#include "engine/ui/Widget.h"

// The pop-up that ends a working day: one board per job of the day with the
// garment, its stars and its coins. OK (or the back key) closes it and tells
// the hall that the day is over.
class StatisticsForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Statistics.json";
    static constexpr int kBoardCount = 4;

    static StatisticsForm* create();

    StatisticsForm();
    ~StatisticsForm() override;
    bool init() override;

    // Over the running scene at the pop-up z-order.
    void show();
    // Lights the board's stars one after another, then writes its coins.
    void showItemData(engine::ui::Widget* board);
    void closeForm(engine::Ref* object) override;

    engine::ui::Widget* getLayout() const { return _root; }

private:
    void createUI();
    void showCenterPiece();
    void placeBoard();
    void showBoard(int n);
    void showNativeAd();

    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _board = nullptr;
    engine::ui::Widget* _center = nullptr;
    // The parsed record of each board, by board (empty for an empty record).
    std::vector<std::vector<int>> _records;
    bool _hasNativeAd = false;
    bool _closed = false;
};
