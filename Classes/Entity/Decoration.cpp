/*
 * Fills a sticker record from its JSON row, with DecorationID as the id that lookups match and
 * IsLock kept as a raw number.
 */
#include "Entity/Decoration.h"

#include "Entity/RecordReader.h"

Decoration::Decoration(const rapidjson::Value& row) {
    const RecordReader read(row);
    DecorationID = read.readInt("DecorationID");
    ClassID = read.readInt("ClassID");
    Index = read.readInt("Index");
    UIIcon = read.readText("UIIcon");
    AniIcon = read.readText("AniIcon");
    IsLock = read.readInt("IsLock");
    ItemKey = read.readText("ItemKey");
    Price = read.readInt("Price");
}
