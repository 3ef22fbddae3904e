#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

// Reads optional fields of JSON objects with defaults, and remembers the first
// field of a wrong type, so a loader checks once at the end instead of at
// every field.
class JsonFieldReader {
public:
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    void fail(const std::string& message);

    float number(const rapidjson::Value& object, const char* key, float fallback);
    int integer(const rapidjson::Value& object, const char* key, int fallback);
    bool boolean(const rapidjson::Value& object, const char* key, bool fallback);
    std::string string(const rapidjson::Value& object, const char* key, const std::string& fallback = "");
    bool has(const rapidjson::Value& object, const char* key) const;
    // Null when absent; a present field of another kind is an error.
    const rapidjson::Value* array(const rapidjson::Value& object, const char* key);
    const rapidjson::Value* object(const rapidjson::Value& object, const char* key);

private:
    const rapidjson::Value* field(const rapidjson::Value& object, const char* key);

    std::string _error;
};

} // namespace engine
