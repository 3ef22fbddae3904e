#pragma once

#include <string>

#include <rapidjson/document.h>

// Reads one field of a configuration record. Every read checks the JSON
// type first: a value of another kind reads as absent, and anything that is
// not an object has no fields.
class JsonFields {
public:
    // The rows of a table: its root when that is an array, else none.
    static bool isTable(const rapidjson::Value* root) { return root != nullptr && root->IsArray(); }

    // A JSON integer within the int range; anything else reads 0.
    static int readInt(const rapidjson::Value& record, const char* key);
    // A JSON string; anything else reads empty.
    static std::string readText(const rapidjson::Value& record, const char* key);
    // A JSON integer greater than 0; the literals true and false read false.
    static bool readFlag(const rapidjson::Value& record, const char* key) { return readInt(record, key) > 0; }
    // A JSON integer divided by 100 (scales) or by 10 (delays in seconds).
    static float readPercent(const rapidjson::Value& record, const char* key) {
        return static_cast<float>(readInt(record, key)) / 100.0f;
    }
    static float readTenths(const rapidjson::Value& record, const char* key) {
        return static_cast<float>(readInt(record, key)) / 10.0f;
    }

private:
    static const rapidjson::Value* find(const rapidjson::Value& record, const char* key);
};
