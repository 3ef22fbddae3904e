#pragma once

// One wave of find the cat.
struct CatLevelData {
    int round;
    int boxCount;
    int swapCount;
    float swapTime;
    int stars;
};

constexpr int _levelDataCounts = 30;
// Row n holds round n + 1.
extern const CatLevelData catLevelDatas[_levelDataCounts];
