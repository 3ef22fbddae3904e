/*
 * Reads the picture rows once at construction and scans them by ID, so returned pointers last as
 * long as the list.
 */
#include "Entity/StoreList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"

StoreList::StoreList() : StoreList(ConfigDataCenter::getInstance()->store()) {}

StoreList::StoreList(const rapidjson::Value* table) : _records(RecordTable::readAll<Store>(table)) {}

const Store* StoreList::getStoreByID(int id) const {
    return RecordTable::findFirst(_records, [id](const Store& record) { return record.ID == id; });
}
