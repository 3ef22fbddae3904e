/*
 * Fills a garment record from its JSON row. Each member is read under a key of the same name, so a
 * key renamed in the table must be renamed here too.
 */
#include "Entity/Cloth.h"

#include "Entity/RecordReader.h"

Cloth::Cloth(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    ClassID = read.readInt("ClassID");
    Index = read.readInt("Index");
    Icon = read.readText("Icon");
    IsDefaultLock = read.readInt("IsDefaultLock");
    // Permission compares this with 1 to decide whether a watched video can open the garment.
    LockType = read.readInt("LockType");
    Key = read.readText("Key");
    Price = read.readInt("Price");
    Bonus = read.readInt("Bonus");
    UIWidget = read.readText("UIWidget");
    LineDir = read.readText("LineDir");
    LineCount = read.readInt("LineCount");
    LinePreview = read.readText("LinePreview");
    ChipDir = read.readText("ChipDir");
    ChipPointCount = read.readInt("ChipPointCount");
    ChipPreview = read.readText("ChipPreview");
    ChipLine = read.readText("ChipLine");
    ButtonStyle = read.readInt("ButtonStyle");
    ProductMask = read.readText("ProductMask");
    ProductShadow = read.readText("ProductShadow");
    ButtonNamePrefix = read.readText("ButtonNamePrefix");
    // Read on its own and not derived from ButtonIDs, so the two agree only if the table keeps
    // them in step.
    ButtonCount = read.readInt("ButtonCount");
    // The ids come as one comma-separated text: "3,5,8" gives three ids, and the word "null" gives
    // an empty list.
    ButtonIDs = read.readIdList("ButtonIDs");
    IronBlockCount = read.readInt("IronBlockCount");
    UseIronCount = read.readInt("UseIronCount");
    IronBlockNamePrefix = read.readText("IronBlockNamePrefix");
    DecorationStand = read.readInt("DecorationStand");
    DecorationBlockCount = read.readInt("DecorationBlockCount");
    DecorationBlockNamePrefix = read.readText("DecorationBlockNamePrefix");
}
