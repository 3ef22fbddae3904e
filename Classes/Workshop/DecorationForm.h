#pragma once

#include <vector>

#include "UI/Form.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"

class Cloth;
class ClothClassList;
class ClothRender;
class Decoration;
class DecorationNode;
class GMaterial;

// The last workshop step: the finished garment stands on its stand; the
// player picks one of four sticker classes, drags up to two stickers from a
// panel of six onto the garment, moves, turns, scales or throws them away,
// and presses Next. The stickers join the order's items, the job is scored
// and a summary picture opens, which can be saved; its OK goes back to the
// hall and starts the checkout there.
class DecorationForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Decoration.json";
    static constexpr const char* kSummaryLayoutFile = "ui/UI_Summary.json";
    static constexpr int kClassCount = 4;
    static constexpr int kSlotCount = 6;
    static constexpr int kMaxStickers = 2;
    static constexpr int kGarmentLayerZ = 2;
    static constexpr int kStickerZ = 3;
    static constexpr int kSummaryZ = 11;

    struct DecorationData {
        int _decorationID;
        DecorationNode* _node;
    };

    // Garments, fabrics and stickers come from the catalogue given, else the game's one.
    static DecorationForm* create(const ClothClassList* catalogue = nullptr);

    explicit DecorationForm(const ClothClassList* catalogue = nullptr);
    ~DecorationForm() override;
    bool init() override;

    // Redraws the lock icons of the class shown.
    void refresh(engine::Ref* object) override;
    // A picture of the summary frame with the garment, not in the scene.
    engine::Node* getPictureRender() override;

    const std::vector<DecorationData>& getDecorationData() const { return _vDecorationData; }
    int getClassIndex() const { return _classIndex; }
    int getPlaceCount() const { return _placeCount; }
    const engine::Vec2& getWorkPoint() const { return _workPoint; }
    ClothRender* getClothRender() const { return _clothRender; }
    engine::Layer* getGarmentLayer() const { return _garmentLayer; }
    engine::ui::Widget* getSummaryLayout() const { return _summaryLayout; }

private:
    const ClothClassList& catalogue() const;
    void createUI();
    void createStand();
    void createTools();
    void createGarment();
    const Decoration* decorationInSlot(int slot) const;
    bool isLocked(const Decoration* decoration) const;

    void onTouchClassToolsCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchItemCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void placeSticker(engine::ui::Widget* item, const engine::Vec2& worldPoint);
    void onTouchDecorationItemCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    bool checkCollisionTrash(DecorationNode* sticker) const;
    void throwAway(DecorationNode* sticker);
    bool isOverGarment(const engine::Vec2& worldPoint) const;
    void onTouchNextCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void addItemsDataToDc();

    // The summary (DecorationSummary.cpp).
    void showSummary();
    void onTouchSaveCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchOkCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    const ClothClassList* _catalogue;
    std::vector<DecorationData> _vDecorationData;
    int _decorationID = 0;
    int _isReady = 0;
    // No class is shown until one is chosen.
    int _classIndex = -1;
    int _placeCount = 0;
    engine::Vec2 _workPoint;
    float _centerOffsetY = 0;
    const Cloth* _cloth = nullptr;
    const GMaterial* _material = nullptr;
    std::vector<const Decoration*> _classItems;

    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _toolsBg = nullptr;
    engine::ui::Widget* _toolsPanel = nullptr;
    std::vector<engine::ui::Widget*> _items;
    engine::ui::Widget* _nextButton = nullptr;
    engine::ui::Widget* _trash = nullptr;
    engine::Layer* _garmentLayer = nullptr;
    ClothRender* _clothRender = nullptr;
    engine::ui::Widget* _summaryLayout = nullptr;
    engine::ui::Widget* _summary = nullptr;
    engine::ui::Widget* _frame = nullptr;
    engine::ui::Widget* _saveButton = nullptr;
    engine::ui::Widget* _okButton = nullptr;
    bool _isSummaryShown = false;
    bool _isLeaving = false;
};
