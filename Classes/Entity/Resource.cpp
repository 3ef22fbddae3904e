/*
 * Fills one sprite-sheet record from its JSON row, three keys in all.
 */
#include "Entity/Resource.h"

#include "Entity/RecordReader.h"

Resource::Resource(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    File = read.readText("File");
    Scene = read.readInt("Scene");
}
