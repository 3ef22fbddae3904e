/*
 * Fills an animation record from its JSON row, each member from the key of the same name.
 */
#include "Entity/Ani.h"

#include "Entity/RecordReader.h"

Ani::Ani(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    FilePath = read.readText("FilePath");
    FileName = read.readText("FileName");
    AniName = read.readText("AniName");
}
