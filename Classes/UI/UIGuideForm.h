#pragma once

#include <vector>

#include "UI/Form.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {
class Armature;
}

// The tutorial overlay of the working day: a slide hand that travels a path
// of points over and over, a click hand, a tap hand and a highlight circle,
// all placed at screen points. The next touch anywhere ends a slide track or
// the click hand; the overlay never takes a touch from the screens below.
class UIGuideForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Guide.json";
    static constexpr int kCircleAni = 17;
    static constexpr int kHandAni = 20;
    static constexpr float kSlidePointsPerSecond = 300;
    static constexpr float kTrackPauseSeconds = 1;
    static constexpr int kListenerPriority = -2;

    static UIGuideForm* create();

    UIGuideForm();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void startTrack(std::vector<engine::Vec2> points);
    void showSlideGuide(const engine::Vec2& from, const engine::Vec2& to);
    void hideTrack();
    void showClickGuide(const engine::Vec2& point);
    void hideClickGuide();
    // Does not make the guide active: a touch leaves the tap hand shown.
    void showTapGuide(const engine::Vec2& point);
    void hideTapGuide();
    void showCircle(const engine::Vec2& point);
    void hideCircle();
    // Every element at once.
    void hideGuide();

    bool isGuideActive() const { return _guideActive; }
    engine::ui::Widget* getSlideHand() const { return _hand; }
    engine::ui::Widget* getClickHand() const { return _clickHand; }
    engine::ui::Widget* getTapHand() const { return _tapHand; }
    engine::Armature* getCircle() const { return _circle; }

private:
    void createUI();
    engine::ui::Widget* findHand(const char* name);
    engine::Armature* addArmature(int aniId, engine::Node* parent);
    void registerTouchListener();
    void unregisterTouchListener();
    bool onTouchBegan();
    void stopTrackHand();

    bool _built = false;
    bool _guideActive = false;
    engine::ui::Widget* _root = nullptr;
    engine::ui::Widget* _hand = nullptr;
    engine::ui::Widget* _clickHand = nullptr;
    engine::ui::Widget* _tapHand = nullptr;
    engine::Armature* _circle = nullptr;
    engine::Armature* _clickArmature = nullptr;
    engine::Armature* _tapArmature = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};
