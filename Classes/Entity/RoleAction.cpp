/*
 * Fills one action record; ID and ActionID together form its lookup pair.
 */
#include "Entity/RoleAction.h"

#include "Entity/RecordReader.h"

RoleAction::RoleAction(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    ActionName = read.readText("ActionName");
    ActionID = read.readInt("ActionID");
}
