#pragma once

// One row of the game table; the game index (0 hit the mice, 1 find the cat,
// 2 fishing) is the row.
struct MiniGameInfo {
    const char* listIcon;
    const char* titleImage;
    const char* previewImage;
    int targetScore;
};

enum MiniGameIndex : int {
    MINI_GAME_HIT_MOUSE = 0,
    MINI_GAME_FIND_CAT = 1,
    MINI_GAME_FISHING = 2,
};

constexpr int kMiniGameCount = 3;
extern const MiniGameInfo miniGameInfos[kMiniGameCount];
