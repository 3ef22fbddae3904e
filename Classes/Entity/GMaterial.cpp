/*
 * Fills a fabric record from its JSON row.
 */
#include "Entity/GMaterial.h"

#include "Entity/RecordReader.h"

GMaterial::GMaterial(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    BgFile = read.readText("BgFile");
    ScrollFile = read.readText("ScrollFile");
    MaterialFile = read.readText("MaterialFile");
    BgFileBig = read.readText("BgFileBig");
    Key = read.readText("Key");
    // Reduced to a bool here, so -1 means unlocked for a fabric, while an Avatar or Decoration
    // with -1 is locked.
    IsLock = read.readFlag("IsLock");
    Price = read.readInt("Price");
    LockType = read.readInt("LockType");
}
