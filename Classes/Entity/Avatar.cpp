/*
 * Fills an outfit record from its JSON row; IsLock goes through readInt, so the raw number is kept
 * rather than reduced to a bool.
 */
#include "Entity/Avatar.h"

#include "Entity/RecordReader.h"

Avatar::Avatar(const rapidjson::Value& row) {
    const RecordReader read(row);
    AvatarID = read.readInt("AvatarID");
    ClassID = read.readInt("ClassID");
    Index = read.readInt("Index");
    UIIcon = read.readText("UIIcon");
    AniIcon = read.readText("AniIcon");
    IsLock = read.readInt("IsLock");
    ItemKey = read.readText("ItemKey");
    Price = read.readInt("Price");
}
