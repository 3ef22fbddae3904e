#pragma once

#include <string>

#include <rapidjson/document.h>

// One message-box text, a row of "config/Message.json".
class Message {
public:
    explicit Message(const rapidjson::Value& row);

    int MessageID = 0;
    std::string MessageName;
};
