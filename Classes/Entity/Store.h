#pragma once

#include <string>

#include <rapidjson/document.h>

// The coin-unlock pop-up's pictures for one kind of item (1 fabric,
// 2 garment, 3 outfit item, 4 decoration), a row of "config/Store.json".
class Store {
public:
    explicit Store(const rapidjson::Value& row);

    int ID = 0;
    std::string UnlockPanelIcon;
    std::string UnlockItemNameIcon;
};
