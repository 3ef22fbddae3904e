/*
 * Fills one pop-up record from its row; absent picture names become empty text.
 */
#include "Entity/Store.h"

#include "Entity/RecordReader.h"

Store::Store(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    UnlockPanelIcon = read.readText("UnlockPanelIcon");
    UnlockItemNameIcon = read.readText("UnlockItemNameIcon");
}
