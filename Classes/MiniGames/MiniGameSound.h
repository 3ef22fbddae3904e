#pragma once

// The module's own sounds, by id: the rows of musicDatas.
enum EFFECT_MUSIC : int {
    MUSIC_CAT_FOUND = 0,
    MUSIC_STAR_LANDED = 1,
    MUSIC_REWARD = 2,
    MUSIC_TIME_LOST = 3,
    MUSIC_TIME_GAINED = 4,
    MUSIC_MOUSE_ESCAPED = 5,
    MUSIC_MISS_LANE_0 = 6,
    MUSIC_MISS_LANE_1 = 7,
    MUSIC_MISS_LANE_2 = 8,
    MUSIC_MISS_LANE_3 = 9,
    MUSIC_MOUSE_HIT = 10,
    MUSIC_ROPE = 11,
    MUSIC_BUTTON = 12,
    MUSIC_COUNTDOWN_TICK = 13,
    MUSIC_COUNTDOWN_GO = 14,
    MUSIC_DAMAGE = 15,
    MUSIC_JUNK = 16,
    MUSIC_CAT_BG = 17,
    MUSIC_FISH_BG = 18,
    MUSIC_MOUSE_BG = 19,
    MUSIC_GAME_WIN = 20,
    MUSIC_GAME_OVER = 21,
};

struct _MusicEffect {
    const char* file;
    // 1: preloaded as music, 0: as an effect.
    int musicFlag;
};

constexpr int kMusicDataCount = 22;
extern const _MusicEffect musicDatas[kMusicDataCount];
