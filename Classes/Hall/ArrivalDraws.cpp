/*
 * Numbers the garments 1 to 30 in blocks of six, one block per class, and gives either a random
 * pick for a day or that day's full list.
 */
#include "Hall/ArrivalDraws.h"

#include <cstdlib>

namespace {

constexpr int kClassCount = 5;
constexpr int kClothesPerClass = 6;

// How many garments of each class are asked for on that day.
int openPerClass(int day) {
    return day == 0 ? 2 : day == 1 ? 4 : kClothesPerClass;
}

} // namespace

int drawClothOfDay(int day) {
    if (day == 0 || day == 1) {
        const int block = std::rand() % kClassCount;
        // On day 1, block 2 and a second draw of 3 give 2 * 6 + 3 + 1 = 16.
        return block * kClothesPerClass + std::rand() % openPerClass(day) + 1;
    }
    return std::rand() % (kClassCount * kClothesPerClass) + 1;
}

std::vector<int> clothesOfDay(int day) {
    std::vector<int> clothes;
    for (int block = 0; block < kClassCount; ++block) {
        for (int index = 0; index < openPerClass(day); ++index) {
            clothes.push_back(block * kClothesPerClass + index + 1);
        }
    }
    return clothes;
}
