#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

// One garment model, a row of "config/Cloth.json". Fields carry the names
// of their keys.
class Cloth {
public:
    explicit Cloth(const rapidjson::Value& row);
    virtual ~Cloth() = default;

    int ID = 0;
    int ClassID = 0;
    int Index = 0;
    std::string Icon;
    int IsDefaultLock = 0;
    // 1: opened by a rewarded video; anything else: by coins.
    int LockType = 0;
    std::string Key;
    int Price = 0;
    int Bonus = 0;
    std::string UIWidget;
    std::string LineDir;
    int LineCount = 0;
    std::string LinePreview;
    std::string ChipDir;
    int ChipPointCount = 0;
    std::string ChipPreview;
    std::string ChipLine;
    // 0: buttons; anything else: a zipper.
    int ButtonStyle = 0;
    std::string ProductMask;
    std::string ProductShadow;
    std::string ButtonNamePrefix;
    int ButtonCount = 0;
    std::vector<int> ButtonIDs;
    int IronBlockCount = 0;
    int UseIronCount = 0;
    std::string IronBlockNamePrefix;
    int DecorationStand = 0;
    int DecorationBlockCount = 0;
    std::string DecorationBlockNamePrefix;
};
