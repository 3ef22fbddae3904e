#pragma once

#include "engine/base/Math.h"

enum FISH_ID : int {
    FISH_0 = 0,
    FISH_1,
    FISH_2,
    FISH_3,
    FISH_4,
    FISH_5,
    FISH_6,
    FISH_7,
    FISH_8,
};

// What a caught fish pays.
enum FishKind : int {
    FISH_KIND_STARS = 0,
    FISH_KIND_LOSE_SECONDS = 1,
    FISH_KIND_GAIN_SECONDS = 2,
};

struct FishLevelData {
    FISH_ID id;
    const char* frame;
    float swimTime;
    FishKind kind;
    int value; // stars or seconds
    engine::Vec2 hookAnchor;
    float hookRotation;
    float retractFactor;
};

constexpr int kFishKindCount = 9;
extern const FishLevelData fishLevelDatas[kFishKindCount];

// The fish drawn for r = rand() % 100.
FISH_ID fishForDraw(int r);

// The height of a new fish of `height` in the band the fish swim in, drawn
// with rand() until it lies at least `lastHalfHeight` from `lastY`. When the
// band leaves no such height the draws could go on for ever, so after a
// bounded number of tries the last draw is kept.
float drawSwimHeight(float height, float lastY, float lastHalfHeight);
