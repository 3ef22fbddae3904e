/*
 * Reads typed fields through one lookup, field(), which treats an absent key and a JSON null
 * alike. Typed readers then return the fallback, or null for lists and objects. A value of the
 * wrong type does the same but also records an error, so callers can read many fields in a row and
 * test failed() afterwards.
 */
#include "engine/anim/JsonFieldReader.h"

#include <cmath>
#include <limits>

namespace engine {

void JsonFieldReader::fail(const std::string& message) {
    // Later errors are often consequences of the first, so only the first is kept.
    if (_error.empty()) {
        _error = message;
    }
}

// The returned pointer refers into the document and is valid only while that document lives
// unchanged.
const rapidjson::Value* JsonFieldReader::field(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        fail(std::string("expected an object holding \"") + key + "\"");
        return nullptr;
    }
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || member->value.IsNull()) {
        return nullptr;
    }
    return &member->value;
}

// Unlike the readers, this records no error when given something other than an object.
bool JsonFieldReader::has(const rapidjson::Value& object, const char* key) const {
    return object.IsObject() && object.HasMember(key) && !object[key].IsNull();
}

float JsonFieldReader::number(const rapidjson::Value& object, const char* key, float fallback) {
    const rapidjson::Value* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->IsNumber()) {
        fail(std::string("\"") + key + "\" is not a number");
        return fallback;
    }
    const double number = value->GetDouble();
    // Checked as a double, because converting a value beyond float's range, such as 1e39, is
    // undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        fail(std::string("\"") + key + "\" is out of range");
        return fallback;
    }
    return static_cast<float>(number);
}

int JsonFieldReader::integer(const rapidjson::Value& object, const char* key, int fallback) {
    const rapidjson::Value* value = field(object, key);
    if (!value) {
        return fallback;
    }
    // Numbers written with a fraction, even 2.0, are stored as doubles by rapidjson and are
    // refused here.
    if (!value->IsInt()) {
        fail(std::string("\"") + key + "\" is not an integer");
        return fallback;
    }
    return value->GetInt();
}

bool JsonFieldReader::boolean(const rapidjson::Value& object, const char* key, bool fallback) {
    const rapidjson::Value* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->IsBool()) {
        fail(std::string("\"") + key + "\" is not true or false");
        return fallback;
    }
    return value->GetBool();
}

std::string JsonFieldReader::string(const rapidjson::Value& object, const char* key,
                                    const std::string& fallback) {
    const rapidjson::Value* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->IsString()) {
        fail(std::string("\"") + key + "\" is not a string");
        return fallback;
    }
    // Passing the length keeps text after an embedded null character.
    return {value->GetString(), value->GetStringLength()};
}

const rapidjson::Value* JsonFieldReader::array(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = field(object, key);
    if (value && !value->IsArray()) {
        fail(std::string("\"") + key + "\" is not a list");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* JsonFieldReader::object(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = field(object, key);
    if (value && !value->IsObject()) {
        fail(std::string("\"") + key + "\" is not an object");
        return nullptr;
    }
    return value;
}

} // namespace engine
