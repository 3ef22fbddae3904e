#pragma once

#include "UI/Form.h"

class GameScene;
class NavMenuForm;

// What GameScene::showWinForm does for one window id.
struct StepWindow {
    int id;
    // Makes the screen; null until the screen is part of the game.
    Form* (*create)();
    // The menu bar's ad panel: a placement mode, or kHideAdPanel.
    int adPanelMode;
    bool interstitial;
    bool banner;
    // An overlay added at z-order 11 over the screen (the in-game loading), or null.
    Form* (*createOverlay)();
};

inline constexpr int kHideAdPanel = -1;

// The row of that id, or null when showWinForm has no screen for it.
const StepWindow* findStepWindow(int id);

template <typename T> Form* createStepForm() {
    return T::create();
}

// The menu bar of the day: made and added by the scene, driven per window.
NavMenuForm* addMenuBar(GameScene* scene, int z);
void showMenuBarAdPanel(NavMenuForm* menuBar, int adPanelMode);
void showMenuBarMode(NavMenuForm* menuBar, bool hall);
