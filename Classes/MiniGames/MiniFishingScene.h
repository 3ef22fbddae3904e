#pragma once

#include "MiniGames/MiniBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {
class FiniteTimeAction;
class NineSliceSprite;
class Sprite;
} // namespace engine
class Fish;

// Fishing: a hook on a rope swings under the boat; a tap casts it along the
// rope; a fish it touches is reeled in and pays stars, or gains or costs
// seconds. Fish swim across in waves; the clock runs from the start.
class MiniFishingScene : public MiniBaseLayer {
public:
    static constexpr int kPhaseCountdown = 0;
    static constexpr int kPhaseReady = 1;
    static constexpr int kPhaseHookOut = 2;
    static constexpr int kCastTag = 1000;
    static constexpr int kPullTag = 1001;
    static constexpr int kMaxTime = 120;

    static MiniFishingScene* create();
    static engine::Scene* createScene();
    ~MiniFishingScene() override;
    bool init() override;

    void refresh() override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;

    int getTimeLeft() const { return _time; }
    int getWaveCount() const { return _waves; }
    engine::NineSliceSprite* getRope() const { return _rope; }
    engine::Sprite* getHook() const { return _hook; }
    Fish* getCaughtFish() const { return _caughtFish.get(); }
    // Where the hook's tip is now, in window coordinates.
    engine::Vec2 hookTip() const;
    float getLastFishY() const { return _lastFishY; }

protected:
    MiniFishingScene();
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    bool createUI();
    void layOutScenery(engine::ui::Widget* root);
    void addBubbles();
    void addRopeAndHook();
    void startGame();
    void cunDownTick(float dt);
    void createWaveFish();
    void releaseFish(bool first);
    float nextSwimHeight(float height);
    void onFishFinishAction(Fish* fish);
    bool onTouch(engine::Touch* touch);
    void cast();
    void tick(float dt);
    void pullBack(float seconds, engine::FiniteTimeAction* then);
    void startRopeSound();
    void stopRopeSound();
    void swingAgain();
    void catchFish(Fish* fish);
    void settleCatch();
    void removeFish(Fish* fish);
    void onAddTimeCallback(int seconds);
    void onSubTimeCallback(int seconds);
    void flashDamage();

    int _time = 0;
    engine::ui::Widget* _boat = nullptr;
    engine::NineSliceSprite* _rope = nullptr;
    engine::Sprite* _hook = nullptr;
    engine::Vec2 _ropeOrigin;
    engine::Vec2 _basket;
    int _waves = 0;
    int _ropeSoundId = -1;
    float _lastFishY = 0;
    float _lastFishHalfHeight = 0;
    bool _timeUp = false;
    bool _hasGainAnimation = false;
    bool _hasLossAnimation = false;
    engine::RefPtr<Fish> _caughtFish;
};
