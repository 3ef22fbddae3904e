/*
 * Loads the message rows into an owned list and finds one by scanning for its id. The returned
 * pointer belongs to the list.
 */
#include "Entity/MessageList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"

MessageList::MessageList() : MessageList(ConfigDataCenter::getInstance()->text()) {}

MessageList::MessageList(const rapidjson::Value* table) : _records(RecordTable::readAll<Message>(table)) {}

const Message* MessageList::getMessageByID(int id) const {
    return RecordTable::findFirst(_records, [id](const Message& record) { return record.MessageID == id; });
}
