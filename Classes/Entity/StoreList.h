#pragma once

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Store.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// The coin-unlock pop-up's pictures per kind of item, in file order.
class StoreList : public wex::Singleton<StoreList, engine::Ref> {
public:
    // Reads "config/Store.json".
    StoreList();
    explicit StoreList(const rapidjson::Value* table);

    // The first row with that id, or null.
    const Store* getStoreByID(int id) const;

private:
    std::vector<std::unique_ptr<Store>> _records;
};
