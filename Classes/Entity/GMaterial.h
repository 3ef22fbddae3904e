#pragma once

#include <string>

#include <rapidjson/document.h>

// One fabric, a row of "config/Material.json".
class GMaterial {
public:
    explicit GMaterial(const rapidjson::Value& row);
    virtual ~GMaterial() = default;

    int ID = 0;
    std::string BgFile;
    std::string ScrollFile;
    std::string MaterialFile;
    std::string BgFileBig;
    std::string Key;
    // A flag: locked when the table gives a number above 0.
    bool IsLock = false;
    int Price = 0;
    // 1: opened by a rewarded video; anything else: by coins.
    int LockType = 0;
};
