#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Math.h"

// One kind of button, a row of "config/Fastener.json".
class Fastener {
public:
    explicit Fastener(const rapidjson::Value& row);
    virtual ~Fastener() = default;

    int ID = 0;
    std::string AniIcon;
    float AniIconScale = 0;
    std::string UiIcon;
    // 0: two holes; 1: four.
    int HoleCount = 0;
    engine::Vec2 Hole1;
    engine::Vec2 Hole2;
    engine::Vec2 Hole3;
    engine::Vec2 Hole4;
    int SewingCount = 0;
};
