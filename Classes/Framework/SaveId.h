#pragma once

// The values the game keeps across launches, each under the key of
// em_save_mapping at its index.
enum SAVE_ID : int {
    IS_SOUND_ON = 1,
    SAVE_ID_BOOL_IS_FIRST_INSTALL = 2,
    SAVE_ID_INT_COIN = 3,
    SAVE_ID_INT_AVATAR_SUITID = 4,
    SAVE_ID_INT_AVATAR_COATID = 5,
    SAVE_ID_INT_AVATAR_PANTSID = 6,
    SAVE_ID_INT_AVATAR_CATID = 7,
    SAVE_ID_INT_AVATAR_ITEMID = 8,
    SAVE_ID_INT_GAME_DAYS = 9,
};
