#pragma once

#include <vector>

#include "UI/Form.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"

class Cloth;
class ClothChips;
class ClothClassList;
class GMaterial;
class RepeatSprite;

// The second workshop step. On the order's fabric the player first traces
// the garment's outline with chalk, dot to dot, then cuts its pieces out one
// by one with scissors along dashed lines; each cut piece flies off the
// board. After the last piece Next leads to sewing. Nothing is written to
// Player.
class LineForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Line.json";
    static constexpr int kChalkToolTag = 0;
    static constexpr int kScissorsToolTag = 1;
    static constexpr int kGarmentLayerZ = 5;

    // Garments, fabrics and pieces come from the catalogue given, else the game's one.
    static LineForm* create(const ClothClassList* catalogue = nullptr);

    explicit LineForm(const ClothClassList* catalogue = nullptr);
    ~LineForm() override;
    bool init() override;

    int getToolStage() const { return _toolStage; }
    bool isLineDone() const { return _isLineDone; }
    bool isChipsDone() const { return _isChipsDone; }
    int getStepIndex() const { return _stepIndex; }
    const std::vector<engine::Node*>& getStageImages() const { return _stageImages; }
    const std::vector<engine::ui::Widget*>& getStageDots() const { return _stageDots; }
    engine::ui::Widget* getTargetDot() const { return _targetDot; }
    const std::vector<RepeatSprite*>& getCutLines() const { return _cutLines; }
    engine::ui::Widget* getGarmentLayout() const { return _garmentLayout; }

private:
    const ClothClassList& catalogue() const;
    const ClothChips* pieceOf(int index) const;
    void createUI();
    void createTools();
    void initLinePanel();
    void initScissorsPanel();
    void clearStage();
    engine::ui::Widget* loadGarmentLayout(const char* panelName);
    void addStagePicture(engine::Node* picture, int tag);
    void targetDot(engine::ui::Widget* dot);
    void showLineSteps();
    void showChipsSteps();
    // The dots of the piece with that Index that name an entry of the stage's
    // dots; an empty list when the piece has none or there is no such piece.
    std::vector<engine::ui::Widget*> pieceDots(const ClothChips* piece) const;
    // Skips pieces that have no dot to cut along; false once no piece is left.
    bool findPieceToCut();
    void sendPieceAway(int index);
    void finishCutting();
    bool checkLinkStep(const engine::Vec2& point);
    void resetStepLink(bool visible);

    void onTouchToolsCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void toolReachedTarget(engine::ui::ImageView* tool);
    void onTouchChalkCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void finishChalkStroke();
    void onTouchScissorsCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void finishCutStroke();
    void onTouchNextCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // The drawing tool follows the finger at the offset it was taken at.
    void beginDrawing(engine::ui::Widget* tool, int aniId, int soundId);
    void endDrawing(engine::ui::Widget* tool);

    const ClothClassList* _catalogue;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _material = nullptr;
    engine::ui::ImageView* _chalkTool = nullptr;
    engine::ui::Widget* _scissorsTool = nullptr;
    engine::ui::Widget* _nextButton = nullptr;
    engine::ui::Widget* _hand = nullptr;
    engine::ui::Widget* _chalk = nullptr;
    engine::ui::Widget* _scissors = nullptr;

    engine::Layer* _garmentLayer = nullptr;
    engine::ui::Widget* _garmentLayout = nullptr;
    const GMaterial* _fabric = nullptr;
    const Cloth* _garment = nullptr;
    bool _isLineDone = false;
    bool _isChipsDone = false;
    bool _isChalkPlaced = false;
    bool _isScissorsPlaced = false;
    bool _isHandShowing = false;
    int _toolStage = 0;
    std::vector<engine::Node*> _stageImages;
    std::vector<engine::ui::Widget*> _stageDots;
    int _stepIndex = 0;
    engine::ui::Widget* _targetDot = nullptr;
    std::vector<engine::ui::Widget*> _stepDots;
    std::vector<RepeatSprite*> _cutLines;
    int _linkIndex = 0;
    engine::Vec2 _dragOffset;
};
