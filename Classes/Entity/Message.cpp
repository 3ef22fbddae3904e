/*
 * Fills a message record with its id and text from a JSON row.
 */
#include "Entity/Message.h"

#include "Entity/RecordReader.h"

Message::Message(const rapidjson::Value& row) {
    const RecordReader read(row);
    MessageID = read.readInt("MessageID");
    MessageName = read.readText("MessageName");
}
