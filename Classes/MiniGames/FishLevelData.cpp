/*
 * Holds the table of fish kinds and two helpers, one turning a drawn number into a kind and one
 * drawing a swimming height apart from the previous fish.
 */
#include "MiniGames/FishLevelData.h"

#include <cmath>
#include <cstdlib>

#include "MiniGames/MiniGTools.h"

namespace {
constexpr float kBandBottom = 100;
constexpr float kBandHeight = 290;
constexpr int kMaxHeightDraws = 50;
} // namespace

const FishLevelData fishLevelDatas[kFishKindCount] = {
    {FISH_0, "fishing_ani_fiah_01.png", 12.0f, FISH_KIND_STARS, 2, {0.1f, 0.3f}, 90, 1},
    {FISH_1, "fishing_ani_fiah_02.png", 15.0f, FISH_KIND_STARS, 1, {0.1f, 0.3f}, 90, 1},
    {FISH_2, "fishing_ani_fiah_03.png", 9.0f, FISH_KIND_STARS, 2, {0.4f, 0.9f}, 0, 1},
    {FISH_3, "fishing_ani_fiah_04.png", 12.0f, FISH_KIND_LOSE_SECONDS, 5, {0.1f, 0.2f}, 90, 1},
    {FISH_4, "fishing_ani_fiah_05.png", 7.5f, FISH_KIND_LOSE_SECONDS, 10, {0.1f, 0.2f}, 90, 1},
    {FISH_5, "fishing_ani_fiah_06.png", 10.5f, FISH_KIND_GAIN_SECONDS, 5, {0.1f, 0.2f}, 90, 1},
    {FISH_6, "fishing_ani_fiah_07.png", 7.5f, FISH_KIND_GAIN_SECONDS, 10, {0.1f, 0.2f}, 90, 1},
    {FISH_7, "fishing_ani_fiah_08.png", 6.0f, FISH_KIND_STARS, 3, {0.4f, 0.9f}, 0, 1},
    {FISH_8, "fishing_ani_fiah_09.png", 4.5f, FISH_KIND_STARS, 7, {0.1f, 0.4f}, 90, 2},
};

FISH_ID fishForDraw(int r) {
    // Upper bounds of the draw for fish 0 to 7; the rest is fish 8.
    static const int bounds[] = {10, 30, 40, 50, 55, 70, 80, 95};
    // The first bound above r wins: 35 passes 10 and 30 but is below 40, giving FISH_2. A bound's
    // distance from the one before is that fish's share.
    for (int id = 0; id < 8; ++id) {
        if (r < bounds[id]) {
            return static_cast<FISH_ID>(id);
        }
    }
    return FISH_8;
}

float drawSwimHeight(float height, float lastY, float lastHalfHeight) {
    // A fish 90 high leaves a band of 200, so its centre falls between 145 and 344 and its body
    // stays within 100 to 390.
    const int band = static_cast<int>(kBandHeight - height);
    float y = 0;
    for (int draw = 0; draw < kMaxHeightDraws; ++draw) {
        y = height / 2 + static_cast<float>(MiniGTools::safeMod(std::rand(), band)) + kBandBottom;
        // After 50 draws the last height stands even if too close, so the loop ends.
        if (std::fabs(y - lastY) >= lastHalfHeight) {
            break;
        }
    }
    return y;
}
