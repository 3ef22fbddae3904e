#pragma once

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/RoleAction.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// Every character's actions, in file order.
class RoleActionList : public wex::Singleton<RoleActionList, engine::Ref> {
public:
    // Reads "config/RoleAction.json".
    RoleActionList();
    explicit RoleActionList(const rapidjson::Value* table);

    // Replaces the records with those of the table.
    void initItemList(const rapidjson::Value* table);
    // The first row of that character with that action, or null.
    const RoleAction* getRoleActionByID(int roleID, int actionID) const;

private:
    std::vector<std::unique_ptr<RoleAction>> _actions;
};
