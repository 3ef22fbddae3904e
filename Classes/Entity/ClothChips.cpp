/*
 * Fills a cut-piece record from its JSON row.
 */
#include "Entity/ClothChips.h"

#include "Entity/RecordReader.h"

ClothChips::ClothChips(const rapidjson::Value& row) {
    const RecordReader read(row);
    ClothID = read.readInt("ClothID");
    Index = read.readInt("Index");
    Icon = read.readText("Icon");
    // The dots come as bracketed text such as "[4,7,9]"; readDotList drops the brackets before
    // splitting.
    Dots = read.readDotList("Dots");
    MoveDir = read.readInt("MoveDir");
}
