#pragma once

#include <array>

#include "engine/base/Math.h"

// Names and tables shared by every source file of the game.

// Notification names, posted and observed by exact text.
inline constexpr const char* ENotify_OpenDoor = "ENotify_OpenDoor";
inline constexpr const char* ENotify_CloseDoor = "ENotify_CloseDoor";
inline constexpr const char* ENotify_FinishJob = "ENotify_FinishJob";
inline constexpr const char* ENotify_DenyJob = "ENotify_DenyJob";
inline constexpr const char* ENotify_ChangeNewDay = "ENotify_ChangeNewDay";
inline constexpr const char* ENotify_GotoCheckOut = "ENotify_GotoCheckOut";
inline constexpr const char* ENotify_RefreshCoin = "ENotify_RefreshCoin";
inline constexpr const char* ENotify_FinishOneDay = "ENotify_FinishOneDay";
inline constexpr const char* ENotify_RefreshItem = "ENotify_RefreshItem";
// Carries an engine::BoxedString with the video's placement name.
inline constexpr const char* ENotify_Finish_WatchVideo = "ENotify_Finish_WatchVideo";
inline constexpr const char* ENotify_Finish_GoBackMenu = "ENotify_Finish_GoBackMenu";

// Thread tints of the sewing step: 0 red, 1 yellow, 2 green.
inline constexpr std::array<engine::Color3B, 3> THREAD_COLORS = {{
    {244, 9, 9},
    {244, 205, 1},
    {1, 187, 1},
}};

// Needle frames, two per thread, row i for thread i.
inline constexpr std::array<std::array<const char*, 2>, 3> NEEDLE_FRAMES = {{
    {"ani_sewing_needle_1.png", "ani_sewing_needle_2.png"},
    {"ani_sewing_needle_3.png", "ani_sewing_needle_4.png"},
    {"ani_sewing_needle_5.png", "ani_sewing_needle_6.png"},
}};

// Skins of the sewing machine's skeleton; index 3 is the machine without thread.
inline constexpr std::array<const char*, 4> THREAD_SKINS = {"xian_red", "xian_yellow", "xian_green",
                                                            "xian_wu"};

inline constexpr std::array<const char*, 3> STITCH_DOT_FRAMES = {
    "imgs/sewing/ani_sewing_dot_1.png",
    "imgs/sewing/ani_sewing_dot_2.png",
    "imgs/sewing/ani_sewing_dot_3.png",
};

// Animations of the sewing machine's skeleton.
inline constexpr std::array<const char*, 3> SEWING_MACHINE_ANIMS = {"stand", "work", "wu"};

// One zipper style: the tape repeated along the zipper, the upper and the
// lower image at the top centre of the tape.
struct _ZippderData {
    int id;
    const char* tapeImage;
    const char* upperImage;
    const char* lowerImage;
};

// Indexed by style id.
inline constexpr std::array<_ZippderData, 3> ZIPPER_STYLES = {{
    {0, "imgs/fastener/zipper/ani_zipper_3.png", "imgs/fastener/zipper/ani_zipper_1.png",
     "imgs/fastener/zipper/ani_zipper_2.png"},
    {1, "imgs/fastener/zipper/ani_zipper_6.png", "imgs/fastener/zipper/ani_zipper_4.png",
     "imgs/fastener/zipper/ani_zipper_5.png"},
    {2, "imgs/fastener/zipper/ani_zipper_9.png", "imgs/fastener/zipper/ani_zipper_7.png",
     "imgs/fastener/zipper/ani_zipper_8.png"},
}};
