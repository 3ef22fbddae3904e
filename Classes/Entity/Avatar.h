#pragma once

#include <string>

#include <rapidjson/document.h>

// One outfit item of the shop assistant, a row of "config/Avatar.json".
class Avatar {
public:
    explicit Avatar(const rapidjson::Value& row);
    virtual ~Avatar() = default;

    int AvatarID = 0;
    // 0 dress, 1 top, 2 bottom, 3 cat, 4 item.
    int ClassID = 0;
    int Index = 0;
    std::string UIIcon;
    std::string AniIcon;
    // An int flag: any value but 0 means locked (so -1 is locked too).
    int IsLock = 0;
    std::string ItemKey;
    int Price = 0;
};
