// How the working day drives its menu bar.
#include "UI/GameScene.h"
#include "UI/GameSceneWindows.h"
#include "UI/NavMenuForm.h"

// May return null; the two functions below accept that and do nothing.
NavMenuForm* addMenuBar(GameScene* scene, int z) {
    NavMenuForm* menuBar = NavMenuForm::create();
    if (menuBar) {
        scene->addChild(menuBar, z);
    }
    return menuBar;
}

void showMenuBarAdPanel(NavMenuForm* menuBar, int adPanelMode) {
    if (!menuBar) {
        return;
    }
    // Only kHideAdPanel (-1) hides the panel; 0 and 1 are passed on as placements.
    if (adPanelMode == kHideAdPanel) {
        menuBar->hideAdPanel();
    } else {
        menuBar->showAdPanelWith(adPanelMode);
    }
}

// For a step screen, showGameMenu reads the scene's current window id, so that must be set first.
void showMenuBarMode(NavMenuForm* menuBar, bool hall) {
    if (!menuBar) {
        return;
    }
    if (hall) {
        menuBar->showHallMenu();
    } else {
        menuBar->showGameMenu();
    }
}
