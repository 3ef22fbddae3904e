/*
 * Fills the table that a game index selects from: three image paths and a target score per game,
 * in the order of the MiniGameIndex values.
 */
#include "MiniGames/MiniGameInfo.h"

const MiniGameInfo miniGameInfos[kMiniGameCount] = {
    {"Minigames/HitMouse/mini_game_hitmouse.png", "Minigames/HitMouse/ui_name_hitmouse.png",
     "Minigames/HitMouse/mini_preview_hitmouse.png", 40},
    {"Minigames/FindCat/mini_game_findcat.png", "Minigames/FindCat/ui_name_findcat.png",
     "Minigames/FindCat/mini_preview_findcat.png", 20},
    {"Minigames/Fishing/mini_game_fishingt.png", "Minigames/Fishing/ui_name_fishing.png",
     "Minigames/Fishing/mini_preview_fishing.png", 35},
};
