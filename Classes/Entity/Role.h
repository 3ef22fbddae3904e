#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Math.h"

// One customer character, a row of "config/Role.json".
class Role {
public:
    explicit Role(const rapidjson::Value& row);
    virtual ~Role() = default;

    int ID = 0;
    // Skeleton data file and its texture atlas ("Atals" is the table's spelling).
    std::string Json;
    std::string Atals;
    // The touch area.
    engine::Size Size;
    engine::Vec2 ClothPos;
    engine::Vec2 RateStarPos;
    engine::Vec2 SelectUIPos;
    engine::Vec2 CheckOutPos1;
    engine::Vec2 CheckOutPos2;
    int Click1SoundID = 0;
    int Click2SoundID = 0;
    int HelpSoundID = 0;
    int LeaveSoundID = 0;
    int DespairSoundID = 0;
};
