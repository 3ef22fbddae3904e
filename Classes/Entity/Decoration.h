#pragma once

#include <string>

#include <rapidjson/document.h>

// One decoration sticker, a row of "config/Decoration.json".
class Decoration {
public:
    explicit Decoration(const rapidjson::Value& row);
    virtual ~Decoration() = default;

    int DecorationID = 0;
    int ClassID = 0;
    int Index = 0;
    std::string UIIcon;
    std::string AniIcon;
    // An int flag: any value but 0 means locked (so -1 is locked too).
    int IsLock = 0;
    std::string ItemKey;
    int Price = 0;
};
