#pragma once

#include <map>
#include <vector>

#include "UI/Form.h"
#include "engine/base/Math.h"
#include "engine/ui/ImageView.h"

class Cloth;
class ClothClassList;
class ClothRender;
class Fastener;
class RepeatSprite;
class UIGuideForm;

namespace engine {
class EventListenerTouchOneByOne;
class SkeletonNode;
class Touch;
} // namespace engine

enum SewingStep : int {
    ChooseThread = 0,
    ThreadNeedle = 1,
    SewCloth = 2,
    AttachFasteners = 3,
    StitchFastener = 4,
    Finished = 5,
};

// One point of the sewing path and the way on to the next one.
struct _Path {
    engine::ui::Widget* _point = nullptr;
    int _index = 0;
    // In the fabric's node space.
    engine::Vec2 _position;
    // Degrees, from this point to the next; 0 unless the segment is diagonal.
    float _angle = 0;
    // 0 straight up or down; 1 left and 2 right on the same height; 3 left
    // and 4 right on a slant; the last point has 0.
    int _direction = 0;
};

// One pair of holes of the button being stitched on.
struct _FastenerHole {
    int _index = 0;
    int _sewingCount = 0;
    engine::ui::Widget* _firstHole = nullptr;
    engine::ui::Widget* _secondHole = nullptr;
};

// The third workshop step. The player picks a thread, threads the needle,
// sews the fabric along its dotted path by dragging it under the machine's
// needle, then sews the garment's buttons on (each placed on its marker and
// stitched through its holes) or attaches its zipper. Next appends those
// items to the order in Player and opens ironing.
class SewingForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Sewing.json";
    static constexpr const char* kMachineJson = "imgs/skeleton/sewing/fengrenji.json";
    static constexpr const char* kMachineAtlas = "imgs/skeleton/sewing/fengrenji.atlas";
    static constexpr const char* kStitchJson = "imgs/skeleton/button/skeleton.json";
    static constexpr const char* kStitchAtlas = "imgs/skeleton/button/skeleton.atlas";
    static constexpr const char* kHoleMarkerFile = "imgs/fastener/fastener/ui_fastener_indicator.png";
    static constexpr int kMaxPathPoints = 100;
    static constexpr int kButtonTools = 6;
    static constexpr int kZipperTools = 3;
    static constexpr int kTrailTag = 1000;
    static constexpr int kMachineZ = 4;
    static constexpr int kEffectZ = 10;

    // Garments, fabrics and fasteners come from the catalogue given, else the game's one.
    static SewingForm* create(const ClothClassList* catalogue = nullptr);

    explicit SewingForm(const ClothClassList* catalogue = nullptr);
    ~SewingForm() override;
    bool init() override;
    void onEnter() override;

    int getStep() const { return _step; }
    int getThreadColor() const { return _threadColor; }
    int getPointIndex() const { return _pointIndex; }
    const std::vector<_Path>& getPath() const { return _vPath; }
    const std::vector<engine::ui::Widget*>& getMarkers() const { return _vMarker; }
    const std::map<int, engine::ui::ImageView*>& getPlacedButtons() const { return _placedButtons; }
    const std::vector<_FastenerHole>& getFastenerHoles() const { return _vFastenerHole; }
    const std::vector<engine::ui::ImageView*>& getHoleIndicators() const { return _vHoleIndicator; }
    int getHolePairIndex() const { return _holePairIndex; }
    engine::SkeletonNode* getMachine() const { return _machine; }
    ClothRender* getClothRender() const { return _clothRender; }
    engine::Node* getGarmentLayer() const { return _garmentLayer; }

private:
    // Screen and hand-over (SewingForm.cpp).
    const ClothClassList& catalogue() const;
    void createUI();
    void prepareFastenerTools();
    void onTouchNextCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void addItemDataToDc();
    void addButtonItems();
    void addZipperItem();
    engine::Vec2 toRenderSpace(const engine::Vec2& worldPoint) const;
    void cheer();
    UIGuideForm* guide() const;

    // Thread and threading (SewingThread.cpp).
    void onTouchNeedleToolCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTouchLineCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void showRopeLayer();
    void onTouchRopeCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void checkRopeInNeedleHole();
    void removeRopeLayer();

    // The fabric and its path (SewingPath.cpp).
    void initSewClothPanel();
    void readPath(engine::ui::Widget* path);
    void addMachine();
    void showStepLink();
    void showSewingSlideGuide();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded();
    engine::Vec2 needleOnFabric() const;
    engine::Vec2 fabricStep(const _Path& from, const engine::Vec2& needle, const engine::Touch& touch) const;
    void playMachine(const char* first, bool thenStand);
    void finishSewPath();
    void clearSewClothPanel();

    // The fastener stage and the buttons (SewingButtons.cpp).
    void initSewButtonPanel();
    void showButtonMarkers(engine::ui::Widget* panel);
    void onTouchFastenerPanelCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    int checkCollision(engine::ui::Widget* widget) const;
    engine::ui::Widget* firstFreeMarker() const;
    engine::ui::Widget* markerByTag(int tag) const;
    void onTouchFastenerCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void placeButton(engine::ui::ImageView* tool, int marker);
    void showSewFasternerLayer();
    void addHoleIndicators(const Fastener& fastener);
    void showSewingFasternerStep();
    void onTouchUseNeedleCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void stitchHole(engine::ui::Widget* needle);
    void finishHolePair();
    void finishSewFasterner();
    void showNextButton();

    // The zipper (SewingZipper.cpp).
    void onTouchZipperCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void attachZipper(engine::ui::Widget* tool, int marker);

    int _step = ChooseThread;
    int _pathIndex = 0;
    int _threadColor = 0;
    int _pointIndex = 0;
    std::vector<_Path> _vPath;
    engine::Vec2 _grabOffset;
    RepeatSprite* _stitchLine = nullptr;
    const Cloth* _cloth = nullptr;
    std::vector<engine::ui::Widget*> _vMarker;
    std::map<int, engine::ui::ImageView*> _placedButtons;
    int _markerIndex = 0;
    int _fastenerID = 0;
    std::vector<_FastenerHole> _vFastenerHole;
    std::vector<engine::ui::ImageView*> _vHoleIndicator;
    std::vector<engine::ui::Widget*> _vActiveHole;
    int _holePairIndex = 0;

    const ClothClassList* _catalogue;
    bool _built = false;
    bool _itemsRecorded = false;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _background = nullptr;
    engine::ui::Widget* _toolBar = nullptr;
    engine::ui::Widget* _needleTool = nullptr;
    engine::ui::Widget* _fastenerTool = nullptr;
    engine::ui::Widget* _nextButton = nullptr;
    engine::ui::Widget* _center = nullptr;
    engine::ui::Widget* _container = nullptr;
    engine::ui::Widget* _path = nullptr;
    engine::ui::ImageView* _material = nullptr;
    engine::ui::Widget* _lineBg = nullptr;
    engine::ui::Widget* _placeNeedle = nullptr;
    engine::ui::Widget* _rope = nullptr;
    engine::ui::ImageView* _needleBack = nullptr;
    engine::ui::ImageView* _needleFront = nullptr;
    engine::ui::Widget* _needleHole = nullptr;
    engine::ui::Widget* _needleRope = nullptr;
    engine::ui::Widget* _buttonBg = nullptr;
    engine::ui::Widget* _zipperBg = nullptr;
    engine::ui::Widget* _useNeedle = nullptr;
    engine::ui::Widget* _needleHand = nullptr;
    engine::ui::Widget* _needle = nullptr;
    engine::ui::ImageView* _needleAni = nullptr;
    engine::SkeletonNode* _machine = nullptr;
    engine::Node* _garmentLayer = nullptr;
    ClothRender* _clothRender = nullptr;
    engine::EventListenerTouchOneByOne* _sewListener = nullptr;
};
