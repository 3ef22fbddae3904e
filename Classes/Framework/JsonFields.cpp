/*
 * Looks up one key of a JSON record and turns its value into an int or a string. Both readers go
 * through find, whose null stands for a missing field as well as for a record that is no object.
 */
#include "Framework/JsonFields.h"

const rapidjson::Value* JsonFields::find(const rapidjson::Value& record, const char* key) {
    if (!record.IsObject()) {
        return nullptr;
    }
    const auto member = record.FindMember(key);
    return member == record.MemberEnd() ? nullptr : &member->value;
}

int JsonFields::readInt(const rapidjson::Value& record, const char* key) {
    const rapidjson::Value* value = find(record, key);
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

std::string JsonFields::readText(const rapidjson::Value& record, const char* key) {
    const rapidjson::Value* value = find(record, key);
    if (value == nullptr || !value->IsString()) {
        return {};
    }
    // Passing the length keeps a text with an embedded NUL whole.
    return std::string(value->GetString(), value->GetStringLength());
}
