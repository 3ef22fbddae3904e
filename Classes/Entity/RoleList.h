#pragma once

#include <map>
#include <memory>

#include <rapidjson/document.h>

#include "Entity/Role.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// The customer characters by ID; the first row of an ID wins.
class RoleList : public wex::Singleton<RoleList, engine::Ref> {
public:
    // Reads "config/Role.json".
    RoleList();
    explicit RoleList(const rapidjson::Value* table);

    // Replaces the records with those of the table.
    void initItemList(const rapidjson::Value* table);
    const Role* getRoleByID(int id) const;

private:
    std::map<int, std::unique_ptr<Role>> _roles;
};
