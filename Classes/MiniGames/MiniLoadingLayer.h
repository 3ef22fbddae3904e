#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class Widget;
}

// The module's loading screen: three blinking dots for 3 s, taking every
// touch, then the game list.
class MiniLoadingLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MiniLoadingLayer* create();

    void onEnter() override;
    void onExit() override;

private:
    void buildScreen();
    void tick(float dt);
    void onFinishLoadingCallbakc();

    bool _built = false;
    int _ticks = 0;
    std::vector<engine::ui::Widget*> _dots;
};
