/*
 * Loads the action rows and finds one by scanning for the pair of character and action number,
 * since neither number alone identifies a row.
 */
#include "Entity/RoleActionList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"

RoleActionList::RoleActionList() : RoleActionList(ConfigDataCenter::getInstance()->roleAction()) {}

RoleActionList::RoleActionList(const rapidjson::Value* table) {
    initItemList(table);
}

void RoleActionList::initItemList(const rapidjson::Value* table) {
    // The assignment destroys the former records, so pointers obtained earlier dangle.
    _actions = RecordTable::readAll<RoleAction>(table);
}

const RoleAction* RoleActionList::getRoleActionByID(int roleID, int actionID) const {
    return RecordTable::findFirst(_actions, [roleID, actionID](const RoleAction& action) {
        return action.ID == roleID && action.ActionID == actionID;
    });
}
