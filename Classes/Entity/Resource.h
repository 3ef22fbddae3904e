#pragma once

#include <string>

#include <rapidjson/document.h>

#include "Entity/ResourceEnumID.h"

// One sprite sheet and the resource scene that needs it, a row of
// "config/gather.json".
class Resource {
public:
    explicit Resource(const rapidjson::Value& row);

    int ID = 0;
    // The sheet's path without ".plist".
    std::string File;
    int Scene = 0;

    std::string plistFile() const { return File + ".plist"; }
};
