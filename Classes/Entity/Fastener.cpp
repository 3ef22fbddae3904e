/*
 * Fills a button record from its JSON row.
 */
#include "Entity/Fastener.h"

#include "Entity/RecordReader.h"

Fastener::Fastener(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    AniIcon = read.readText("AniIcon");
    AniIconScale = read.readPercent("AniIconScale");
    UiIcon = read.readText("UiIcon");
    HoleCount = read.readInt("HoleCount");
    // All four holes are read whatever HoleCount says, so HoleCount has to be checked before Hole3
    // and Hole4 are used.
    Hole1 = read.readPoint("Hole1");
    Hole2 = read.readPoint("Hole2");
    Hole3 = read.readPoint("Hole3");
    Hole4 = read.readPoint("Hole4");
    SewingCount = read.readInt("SewingCount");
}
