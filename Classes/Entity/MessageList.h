#pragma once

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Message.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// The message-box texts, in file order.
class MessageList : public wex::Singleton<MessageList, engine::Ref> {
public:
    // Reads "config/Message.json".
    MessageList();
    explicit MessageList(const rapidjson::Value* table);

    // The first row with that id, or null.
    const Message* getMessageByID(int id) const;

private:
    std::vector<std::unique_ptr<Message>> _records;
};
