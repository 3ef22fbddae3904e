#pragma once

#include <vector>

// The random draws of a customer's arrival.

// At most this many draws look for a free value; then the lowest free
// candidate is taken, so a generator that keeps repeating itself cannot
// hold the game.
inline constexpr int kMaxRedraws = 1000;

// Draws until `taken` says the value is free. False when no candidate is free.
template <typename Draw, typename Taken>
bool drawUnique(Draw draw, Taken taken, const std::vector<int>& candidates, int& value) {
    for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
        value = draw();
        if (!taken(value)) {
            return true;
        }
    }
    for (const int candidate : candidates) {
        if (!taken(candidate)) {
            value = candidate;
            return true;
        }
    }
    return false;
}

// A garment a customer may ask for on that day (the day counter): on day 0
// the first two of each class's six, on day 1 the first four, later any of
// the thirty.
int drawClothOfDay(int day);
// Every garment drawClothOfDay can give on that day, in ascending order.
std::vector<int> clothesOfDay(int day);
