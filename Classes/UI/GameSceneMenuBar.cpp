// How the working day drives its menu bar. Until the menu bar is part of
// the game the scene has none and these calls do nothing.
#include "UI/GameSceneWindows.h"

NavMenuForm* addMenuBar(GameScene*, int) {
    return nullptr;
}

void showMenuBarAdPanel(NavMenuForm*, int) {}

void showMenuBarMode(NavMenuForm*, bool) {}
