#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

// One cut piece of a garment, a row of "config/Chips.json".
class ClothChips {
public:
    explicit ClothChips(const rapidjson::Value& row);
    virtual ~ClothChips() = default;

    int ClothID = 0;
    // Place in the garment's cutting order, from 1.
    int Index = 0;
    std::string Icon;
    // Tailor dot numbers the scissors follow, in order.
    std::vector<int> Dots;
    // Where the cut piece is carried: 0 up, 1 right, 2 down, 3 left.
    int MoveDir = 0;
};
