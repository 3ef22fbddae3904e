#pragma once

#include <vector>

#include "UI/Form.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

class GMaterial;

// The first workshop step: the player drags one of twelve fabric swatches
// onto the cutting board, lays the ruler on it, pulls the tape to the length
// the order asks for and cuts with the scissors. The result panel's OK
// stores the fabric and both lengths in Player and opens marking and cutting.
class MeasurementForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Measurements.json";
    static constexpr const char* kResultLayoutFile = "ui/UI_Measurements_Result.json";
    static constexpr int kMaterialCount = 12;
    static constexpr int kDotCount = 13;
    // Image_Line0 to Image_Line4: the length markers.
    static constexpr int kLineCount = 5;
    // Marks 0 to 10 count; the tape reads a mark once it is this far past it.
    static constexpr int kLastMark = 10;
    static constexpr float kTapeLag = 50;
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 9;
    static constexpr int kRulerTag = 0;
    static constexpr int kScissorsTag = 1;

    static MeasurementForm* create();

    MeasurementForm();
    ~MeasurementForm() override;
    bool init() override;

    void refresh(engine::Ref* object) override;
    void refreshList(engine::Ref* sender);

    int getTargetLength() const { return _targetLength; }
    int getRuleIndex() const { return _ruleIndex; }
    int getSelectedMaterial() const { return _selectedMaterial; }
    engine::ui::Widget* getResultLayout() const { return _resultLayout.get(); }

private:
    void createUI();
    void createSwatches();
    void createTools();
    void onTouchMaterailCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void showMaterialOnBoard(const GMaterial* material);
    void onTouchToolsRuleCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void toolReachedTarget(engine::ui::Widget* tool);
    void layRuler();
    void startCut();
    void onTouchTapCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void pullTape(float x);
    void setRuleIndex(int index);
    void showMeasureResult();
    void onTouchOkCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void finishMeasure(engine::Node* sender);
    void openCoinUnlock(int materialID);
    // The menu bar's back button; the step must not be left while it cuts.
    void setBackAllowed(bool allowed);
    void hideMenuBarAdPanel();

    // A mark's x in the tape's space; 0 for a missing mark.
    float dotX(int index) const;
    engine::Vec2 boardPoint() const;
    void playOnBoard(const char* particle);

    int _selectedMaterial = 1;
    int _targetLength = kMinLength;
    int _ruleIndex = 0;
    std::vector<engine::ui::Widget*> _dotImages;
    bool _isRulerPending = true;
    bool _isLengthReached = false;
    bool _isCutPending = true;

    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _lengthBoard = nullptr;
    engine::ui::ImageView* _board = nullptr;
    engine::ui::ImageView* _scroll = nullptr;
    std::vector<engine::ui::Widget*> _lines;
    engine::ui::Widget* _lineInUse = nullptr;
    engine::ui::Widget* _correctMark = nullptr;
    engine::ui::LoadingBar* _tapeBar = nullptr;
    engine::ui::Widget* _tape = nullptr;
    engine::ui::Widget* _scissors = nullptr;
    engine::ui::Widget* _rulerTool = nullptr;
    engine::ui::Widget* _scissorsTool = nullptr;
    // Kept after the close animation has taken it out of the screen.
    engine::RefPtr<engine::ui::Widget> _resultLayout;
};
