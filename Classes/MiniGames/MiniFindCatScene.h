#pragma once

#include "MiniGames/MiniBaseLayer.h"
#include "engine/scene/Scene.h"

namespace engine {
class LayerColor;
}
class Box;

// Find the cat: two to four boxes, one holding the cat, are swapped; the
// player taps the box that holds it. The first wrong pick ends the game.
class MiniFindCatScene : public MiniBaseLayer {
public:
    // Phases besides the base's kPhaseOver.
    static constexpr int kPhaseBusy = 1;
    static constexpr int kPhaseWaitingForPick = 2;

    static MiniFindCatScene* create();
    static engine::Scene* createScene();
    ~MiniFindCatScene() override;
    bool init() override;

    void refresh() override;
    void restartGame() override;

    int getRound() const { return _round; }
    int getBoxCount() const { return _boxCount; }

protected:
    MiniFindCatScene();
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    bool createUI();
    void startGame();
    void createBoxWave();
    void layOutSlots();
    void randomSwapeBox();
    void moveBox(Box* box, int slot, bool animated);
    void endSwaps();
    bool onTouch(engine::Touch* touch);
    Box* boxAtSlot(int slot) const;
    Box* boxAt(const engine::Vec2& containerPoint) const;
    void pick(Box* box);
    void flyStars(const Box* box);

    engine::ui::Widget* _roundLabel = nullptr;
    int _round = 1;
    int _waveRow = 0;
    int _boxCount = 0;
    float _swapTime = 0;
    int _swapCount = 0;
    int _swapsDone = 0;
    bool _found = false;
    int _catSlot = 0;
    engine::LayerColor* _boxContainer = nullptr;
    engine::Vec2 _points[4];
};
