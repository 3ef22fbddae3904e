#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// The game list, and the module's way in: the one screen from which the
// player goes back to the host.
class MiniGame : public engine::Layer {
public:
    // A new scene holding the module's loading screen. The host calls it with
    // true, which begins a new visit; the module itself with false.
    static engine::Scene* loadMiniGame(bool fromHost);
    static engine::Scene* createScene();
    static MiniGame* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    void onQuitMiniGameClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void onListItemClick(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    void buildScreen();
    void fillRow(engine::ui::Widget* row);
    void leaveModule();

    // After the first accepted tap the screen takes no further one.
    bool _done = false;
};
