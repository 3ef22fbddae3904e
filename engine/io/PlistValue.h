#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One node of a property-list tree. A default-constructed value is "none":
// what a missing key, a missing file or a broken document yields. Readers
// never fail: asking a value for the wrong kind gives the documented
// conversion or an empty result.
class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Boolean };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    explicit PlistValue(std::string text);
    explicit PlistValue(const char* text);
    explicit PlistValue(int64_t number);
    explicit PlistValue(int number);
    explicit PlistValue(double number);
    explicit PlistValue(bool flag);
    explicit PlistValue(Dict entries);
    explicit PlistValue(Array items);

    Type type() const { return _type; }
    bool isNone() const { return _type == Type::None; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }
    bool isString() const { return _type == Type::String; }
    bool isInteger() const { return _type == Type::Integer; }
    bool isReal() const { return _type == Type::Real; }
    bool isBool() const { return _type == Type::Boolean; }

    // Text of a string; integers, reals and booleans as text ("12", "0.5",
    // "true"); empty for the rest.
    std::string asString() const;
    // Integers as they are, reals truncated, booleans 0/1, strings that hold
    // a whole number parsed; 0 for the rest.
    int64_t asInteger() const;
    int asInt() const { return static_cast<int>(asInteger()); }
    // Reals and integers as numbers, booleans 0/1, numeric strings parsed;
    // 0 for the rest.
    double asReal() const;
    float asFloat() const { return static_cast<float>(asReal()); }
    // Booleans as they are, numbers != 0, strings "true"/"YES"/"1"; false
    // for the rest.
    bool asBool() const;

    // Entries of a dict, items of an array; empty for other kinds.
    const Dict& asDict() const;
    const Array& asArray() const;

    // Member of a dict by key, item of an array by index; none when absent.
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const PlistValue& operator[](size_t index) const;
    const PlistValue& operator[](int index) const;
    bool has(const std::string& key) const;
    // Entries of a dict or items of an array; 0 for other kinds.
    size_t size() const;

    // Building a tree: set() turns a none value into a dict, append() into
    // an array.
    void set(const std::string& key, PlistValue value);
    void append(PlistValue value);

    bool operator==(const PlistValue& other) const;

private:
    Type _type = Type::None;
    std::string _text;
    int64_t _integer = 0;
    double _real = 0.0;
    bool _flag = false;
    Dict _dict;
    Array _array;
};

} // namespace engine
