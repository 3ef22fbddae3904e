#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "UI/Form.h"
#include "engine/base/RefPtr.h"

class AvatarRender;
class RoleArmature;
class UIGuideForm;

namespace engine {
class Armature;
class SkeletonNode;
class Sprite;
namespace ui {
class ImageView;
}
} // namespace engine

enum HallState : int {
    // The morning has not begun.
    HALL_STATE_NEW_DAY = 0,
    // The floor can be swept; nobody comes in.
    HALL_STATE_CLOSED = 1,
    // The gate is open: customers come, the assistant can be dressed.
    HALL_STATE_OPEN = 2,
};

// The shop hall, where a working day starts, customers walk in and order,
// finished garments are handed over and the day ends. The working day keeps
// it for the whole day: it is built on its first entry and resumes on every
// later one. The floor and the gate, and the bag, the decorations and the
// assistant's corner live in files of their own.
class HallForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Hall.json";
    static constexpr const char* kJobRecordKey = "Role_Bonus%d";
    static constexpr int kMaxJobsPerDay = 4;
    static constexpr int kRoleCount = 4;
    static constexpr int kWaitingPlaceCount = 4;
    static constexpr float kArrivalSeconds = 10;
    static constexpr float kOrderPopupDelay = 1;
    static constexpr float kMorningDelay = 0.5f;
    static constexpr float kNightDelay = 1;
    static constexpr float kNightFadeSeconds = 1;
    static constexpr int kHallMusic = 4;
    static constexpr int kCleanerSound = 12;

    static HallForm* create();

    HallForm();
    ~HallForm() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // The day counter: finished days.
    static int savedDay();
    // Customers and jobs today; 2 on day 0, 3 on day 1, 4 later.
    static int dayTaskCount();
    // The customer whose order is in progress, if any.
    static RoleArmature* currentCustomer();
    // The text stored for a job: "{garment,stars,coins}".
    static std::string jobRecordText(int clothID, int stars, int coins);

    HallState getHallState() const { return _hallState; }
    int getJobsToday() const { return _jobsToday; }
    const std::vector<RoleArmature*>& getCustomers() const { return _customers; }
    const std::vector<engine::Sprite*>& getTrash() const { return _trash; }
    bool isFloorClean() const { return _isFloorClean; }
    engine::Node* getHallLayer() const { return _hallLayer; }
    engine::ui::Widget* getLayout() const { return _layout; }
    engine::ui::Widget* getCleaner() const { return _cleaner; }
    engine::ui::ImageView* getBag() const { return _bag; }
    engine::ui::Widget* getWaiterDialog() const { return _waiterDialog.get(); }
    AvatarRender* getAssistant() const { return _assistant; }

private:
    // --- The day (HallForm.cpp) ---------------------------------------------
    void createUI();
    engine::SkeletonNode* addSkeleton(const std::string& stem, const std::string& animation, int z);
    void resumeDay();
    void startMorning();
    void scheduleArrivals();
    void stopArrivals();
    void changeNewDay(engine::Ref* object);
    void createHeros();
    bool drawCustomer(int& roleID, int& slot, int& clothID) const;
    void onTouchHeroCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void openDoorNotify(engine::Ref* object);
    void closeDoorNotify(engine::Ref* object);
    void finishJob(engine::Ref* object);
    void denyJob(engine::Ref* object);
    bool isDayOver() const;
    void recordJob(int clothID, int stars, int coins);
    void endJob();
    void showOneDayStatistics();
    void finishOneDay(engine::Ref* object);
    void showGuideForCleaner();

    // --- Floor and gate (HallFloor.cpp) ---------------------------------------
    void createCleaner();
    void createGate();
    void showTrashInHall();
    void onTouchCleanerCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void startSweeping();
    void sweepOver();
    void sweepChip(engine::Sprite* chip);
    void finishCleanFloor();
    void stopSweeping();
    void onTouchGateCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onClickGateEffect();
    void blockTouchesWhileSignOpens();

    // --- Bag, decorations and the assistant (HallCounter.cpp) --------------------
    void createBag();
    void createDecorations();
    void createAssistant();
    void gotoCheckOut(engine::Ref* object);
    void onTouchBagCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void dropBag();
    void showBagGuide();
    void onTouchDecoration(engine::ui::Widget* panel, int decoration);
    void randomGetCoin(engine::ui::Widget* panel);
    void delayShowWaiterDialog();
    void gotoDressUp(engine::Node* touched);

    // The working day's tutorial overlay, if any.
    static UIGuideForm* guide();
    // Screen point of a node's centre, scaled by its own scale.
    static engine::Vec2 worldCentre(const engine::Node* node);
    // A particle effect on the hall at a screen point.
    void addHallParticle(const std::string& file, const engine::Vec2& point, int z);

    engine::Node* _hallLayer = nullptr;
    engine::ui::Widget* _layout = nullptr;
    engine::ui::Widget* _floor = nullptr;
    engine::SkeletonNode* _door = nullptr;
    std::map<std::string, engine::SkeletonNode*> _decorations;
    engine::RefPtr<engine::ui::Widget> _waiterDialog;
    engine::ui::ImageView* _waiterWant = nullptr;
    engine::ui::ImageView* _bag = nullptr;
    engine::ui::Widget* _gate = nullptr;
    engine::Armature* _gateHint = nullptr;
    engine::ui::Widget* _cleaner = nullptr;
    engine::Armature* _sweeper = nullptr;
    engine::ui::Widget* _cleanerCollision = nullptr;
    engine::ui::Widget* _cleanerCenter = nullptr;

    std::vector<RoleArmature*> _customers;
    HallState _hallState = HALL_STATE_NEW_DAY;
    int _jobsToday = 0;
    bool _isBuilt = false;
    bool _isFloorClean = false;
    bool _isDayEnded = false;
    std::vector<engine::Sprite*> _trash;
    AvatarRender* _assistant = nullptr;
    // Decoration coins: base, rate, range and taps since the last coin.
    std::array<int, 4> _coinRoll = {0, 20, 100, 0};
};
