/*
 * Holds the file and the preload kind of the module's sounds. EFFECT_MUSIC values serve as row
 * numbers, so a row inserted or moved here shifts the sounds after it unless the enum changes too:
 * MUSIC_ROPE is 11, and row 11, counted from 0, is rope.ogg.
 */
#include "MiniGames/MiniGameSound.h"

const _MusicEffect musicDatas[kMusicDataCount] = {
    {"Minigames/Sound/catmiaomiao.ogg", 0},  {"Minigames/Sound/coin1.ogg", 0},
    {"Minigames/Sound/coin2.ogg", 0},        {"Minigames/Sound/decreasetime.ogg", 0},
    {"Minigames/Sound/increasetime.ogg", 0}, {"Minigames/Sound/escape.ogg", 0},
    {"Minigames/Sound/hit1.ogg", 0},         {"Minigames/Sound/hit2.ogg", 0},
    {"Minigames/Sound/hit3.ogg", 0},         {"Minigames/Sound/hit4.ogg", 0},
    {"Minigames/Sound/hitmouse.ogg", 0},     {"Minigames/Sound/rope.ogg", 1},
    {"Minigames/Sound/button.ogg", 0},       {"Minigames/Sound/321.ogg", 0},
    {"Minigames/Sound/go.ogg", 0},           {"Minigames/Sound/damage.ogg", 0},
    {"Minigames/Sound/junk.ogg", 0},         {"Minigames/Sound/catbg.ogg", 1},
    {"Minigames/Sound/fishbg.ogg", 1},       {"Minigames/Sound/mousebg.ogg", 1},
    {"Minigames/Sound/gamewin.ogg", 1},      {"Minigames/Sound/gameover.ogg", 1},
};
