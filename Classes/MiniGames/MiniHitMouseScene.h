/*
 * Declares the hit-the-mice screen on top of MiniBaseLayer. Setup fills the lane geometry once,
 * and taps, hit tests and mouse paths then read it, while the counters change as the round runs.
 * Objects come from create(), since the constructor is protected.
 */
#pragma once

#include <vector>

#include "MiniGames/MiniBaseLayer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Armature;
class FiniteTimeAction;
class ParticleBatchNode;
} // namespace engine
class Mouse;

// Hit the mice: mice run along four lanes towards the house; a tap strikes
// a lane with the hammer and knocks out every mouse inside its hit zone. A
// mouse that gets through costs seconds.
class MiniHitMouseScene : public MiniBaseLayer {
public:
    static constexpr int kLaneCount = 4;

    static MiniHitMouseScene* create();
    static engine::Scene* createScene();
    ~MiniHitMouseScene() override;
    bool init() override;

    void refresh() override;
    void restartGame() override;

    int getTimeLeft() const { return _time; }
    int getWaveCount() const { return _waves; }
    // Takes 0 to kLaneCount, one more than the lane getters allow, because the last line closes
    // the top lane.
    float getLaneLine(int line) const { return _laneLines[line]; }
    float getLaneCentre(int lane) const { return _laneLines[lane] + _laneHeight / 2; }
    const engine::Rect& getHitZone(int lane) const { return _hitZones[lane]; }
    int getStruckLane() const { return _struckLane; }
    engine::Armature* getHammer() const { return _hammer; }

protected:
    MiniHitMouseScene();
    // Lets createObject() reach the protected constructor.
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    bool createUI();
    void layOutField(engine::ui::Widget* root);
    void createParticleBatches();
    void startGame();
    void tick(float dt);
    void createMouseWave();
    void sendMouse(bool first);
    engine::FiniteTimeAction* runOf(const Mouse* mouse, int lane);
    void onMouseFinishAction(Mouse* mouse);
    bool onTouch(engine::Touch* touch);
    void hitCheck();
    void knockOut(Mouse* mouse);
    void movementCallback(Mouse* mouse);
    void burst(engine::ParticleBatchNode* batch, const char* file, const engine::Vec2& at);

    float _fieldWidth = 0; // B
    float _laneHeight = 0; // L
    // Five boundaries for four lanes, lowest first: lane i lies between lines i and i + 1.
    float _laneLines[kLaneCount + 1] = {};
    engine::Rect _hitZones[kLaneCount];
    int _waves = 0;
    // Stays -1 until the first strike of a round.
    int _struckLane = -1;
    int _time = 0;
    // Starting lanes taken in the current wave; emptied before each new one.
    std::vector<int> _usedLanes;
    // The hammer and the batches are children of this layer and null if their creation failed.
    engine::Armature* _hammer = nullptr;
    engine::ParticleBatchNode* _burstBatch = nullptr;
    engine::ParticleBatchNode* _starBatch = nullptr;
};
