#pragma once

#include <string>
#include <vector>

#include "UI/Form.h"
#include "engine/base/Math.h"

class Cloth;
class ClothClassList;
class ClothRender;
class UIGuideForm;

namespace engine {
class Armature;
class Sprite;
} // namespace engine

// One wrinkled block of the garment.
struct IronData {
    int blockIndex = 0;
    // Ironing still needed; 0 means clean.
    int remaining = 0;
    engine::Sprite* maskSprite = nullptr;
};

// How one iron looks and how much a press of it irons away.
struct IronControlConfig {
    int ironID = 0;
    int idleAnimation = 0;
    int pressAnimation = 0;
    std::string text;
    int strength = 0;
};

// The fourth workshop step. The garment lies creased, a wrinkle mask
// multiplied into its picture on every iron block of its layout; the player
// drags the flat iron (one press per press animation) or the steam iron
// (three automatic passes) over the blocks until every mask has faded out,
// and Next opens decorating.
class IroningForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Ironing.json";
    static constexpr const char* kIronUnlockKey = "IRON_UNLOCK_KEY";
    static constexpr int kFlatIron = 0;
    static constexpr int kSteamIron = 1;
    // A mask is fully dark at this much ironing left.
    static constexpr int kMaskFullWork = 6;
    static constexpr int kSteamPasses = 3;
    static constexpr int kMaskZ = 10;
    static constexpr int kEffectZ = 10;
    static constexpr int kIronArmatureTag = 1000;
    static const char* const ironBlockFile[3];

    // Garments come from the catalogue given, else the game's one.
    static IroningForm* create(const ClothClassList* catalogue = nullptr);
    static IronControlConfig getControlConfig(int index);
    // The mask's opacity for that much ironing left, within one byte.
    static int maskOpacity(int remaining);

    explicit IroningForm(const ClothClassList* catalogue = nullptr);
    ~IroningForm() override;
    bool init() override;
    void onEnter() override;
    // The steam iron's lock icon.
    void refresh(engine::Ref* sender) override;

    int getIroningState() const { return _ironingState; }
    bool isSteaming() const { return _isSteaming; }
    int getCurrentIron() const { return _currentIron; }
    const std::vector<engine::ui::Widget*>& getIronBlocks() const { return _ironBlocks; }
    const std::vector<IronData>& getIronData() const { return _ironData; }
    ClothRender* getClothRender() const { return _clothRender; }

private:
    // Screen, masks, progress and Next (IroningForm.cpp).
    const ClothClassList& catalogue() const;
    void createUI();
    void layoutTools();
    void createGarment();
    void createClothUI();
    void updateProgressStatus();
    // Takes `amount` off the block and shows its lighter mask.
    void ironBlock(int index, int amount);
    bool allClean() const;
    void finishIroning();
    void onTouchNextCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    engine::Vec2 blockCentre(int index) const;
    UIGuideForm* guide() const;

    // The irons (IroningIrons.cpp).
    void onTouchIronCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchIron2Callback(engine::Ref* sender, engine::ui::TouchEventType type);
    void pickUpIron(engine::ui::Widget* iron, int idleAnimation, int sound);
    void pressFlatIron(engine::ui::Widget* iron);
    void finishFlatBlock(engine::ui::Widget* iron, int block);
    void startSteaming(engine::ui::Widget* iron, int block);
    void finishSteaming(engine::ui::Widget* iron);
    void putIronDown(engine::ui::Widget* iron);
    void hideProgressLater();
    void followTouch(engine::ui::Widget* iron, const engine::Vec2& worldPoint);
    int checkCollision(engine::ui::Widget* iron) const;
    void showGuide(engine::ui::Widget* iron);
    bool ironsListen() const;

    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _background = nullptr;
    engine::ui::Widget* _center = nullptr;
    engine::ui::Widget* _toolBar = nullptr;
    engine::ui::Widget* _flatIron = nullptr;
    engine::ui::Widget* _steamIron = nullptr;
    engine::ui::Widget* _nextButton = nullptr;
    engine::ui::Widget* _progressBg = nullptr;
    engine::ui::Widget* _progressBar = nullptr;
    engine::ui::Widget* _progressStatus = nullptr;
    engine::ui::Widget* _hand = nullptr;
    engine::Node* _garmentLayer = nullptr;

    engine::ui::Widget* _garmentLayout = nullptr;
    ClothRender* _clothRender = nullptr;
    engine::ui::Widget* _ironPanel = nullptr;
    std::vector<engine::ui::Widget*> _ironBlocks;
    std::vector<IronData> _ironData;
    int _currentIron = -1;
    engine::Armature* _ironArmature = nullptr;
    int _ironingState = 0;
    const Cloth* _garment = nullptr;
    bool _isSteaming = false;
    int _steamBlock = -1;

    const ClothClassList* _catalogue;
    bool _built = false;
};
