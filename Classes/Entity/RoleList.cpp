/*
 * Loads the characters into a map keyed by ID, which getRoleByID searches; an unknown ID gives
 * null.
 */
#include "Entity/RoleList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"

RoleList::RoleList() : RoleList(ConfigDataCenter::getInstance()->roles()) {}

RoleList::RoleList(const rapidjson::Value* table) {
    initItemList(table);
}

void RoleList::initItemList(const rapidjson::Value* table) {
    // Reloading frees the old records and invalidates pointers to them.
    _roles = RecordTable::readById<Role>(table, [](const Role& role) { return role.ID; });
}

const Role* RoleList::getRoleByID(int id) const {
    return RecordTable::findById(_roles, id);
}
