#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// One game's picture and title, with the button that starts it.
class MiniGamePreview : public engine::Layer {
public:
    static engine::Scene* createScene(int index);
    static MiniGamePreview* create();

    int getGameIndex() const { return _gameIndex; }
    void setGameIndex(int index) { _gameIndex = index; }

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    void onStartGameClick(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    void buildScreen();

    int _gameIndex = 0;
    bool _built = false;
    // After the game started or the player went back, taps and keys do nothing.
    bool _done = false;
};
