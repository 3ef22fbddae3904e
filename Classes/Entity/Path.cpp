/*
 * Fills one walking step from its JSON row and resolves the hall point it names to a position,
 * copied from the dot table.
 */
#include "Entity/Path.h"

#include "Entity/RecordReader.h"

Path::Path(const rapidjson::Value& row, const DotTable& dots) {
    const RecordReader read(row);
    PathID = read.readInt("PathID");
    Index = read.readInt("Index");
    Action = read.readInt("Action");
    Dot = read.readText("Dot");
    const auto dot = dots.find(Dot);
    if (dot != dots.end()) {
        Position = dot->second;
    }
    Zorder = read.readInt("Zorder");
    ScaleX = static_cast<float>(read.readInt("ScaleX"));
    // The table counts in tenths, so 15 there becomes 1.5 seconds.
    Delay = read.readTenths("Delay");
    IsBack = read.readInt("IsBack");
}
