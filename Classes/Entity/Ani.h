#pragma once

#include <string>

#include <rapidjson/document.h>

// One armature animation, a row of "config/Ani.json".
class Ani {
public:
    explicit Ani(const rapidjson::Value& row);
    virtual ~Ani() = default;

    int ID = 0;
    // Armature data file, armature name in it, and the movement to play.
    std::string FilePath;
    std::string FileName;
    std::string AniName;
};
