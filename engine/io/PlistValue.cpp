/*
 * Implements a tagged value in which _type selects the one payload field that counts. The as…
 * readers switch on that tag and convert, falling back to zero, false or empty when the kind does
 * not fit. Lookups return references to stored children or to a shared none value, so chained
 * lookups through absent members stay valid. The tree grows through set() and append(), which fix
 * the kind of a none value on first use.
 */
#include "engine/io/PlistValue.h"

#include <charconv>
#include <limits>

#include "engine/io/PlistNumbers.h"

namespace engine {
namespace {

// One static object answers all failed lookups, so the returned reference never dangles.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

} // namespace

PlistValue::PlistValue(std::string text) : _type(Type::String), _text(std::move(text)) {}
// A null pointer becomes an empty string value, which is still of kind String and not none.
PlistValue::PlistValue(const char* text) : _type(Type::String), _text(text ? text : "") {}
PlistValue::PlistValue(int64_t number) : _type(Type::Integer), _integer(number) {}
PlistValue::PlistValue(int number) : _type(Type::Integer), _integer(number) {}
PlistValue::PlistValue(double number) : _type(Type::Real), _real(number) {}
PlistValue::PlistValue(bool flag) : _type(Type::Boolean), _flag(flag) {}
PlistValue::PlistValue(Dict entries) : _type(Type::Dict), _dict(std::move(entries)) {}
PlistValue::PlistValue(Array items) : _type(Type::Array), _array(std::move(items)) {}

std::string PlistValue::asString() const {
    switch (_type) {
    case Type::String:
        return _text;
    case Type::Integer:
        return std::to_string(_integer);
    case Type::Real: {
        char buffer[64];
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale, and adds no terminating zero. The string is therefore cut at result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, _real);
        return std::string(buffer, result.ptr);
    }
    case Type::Boolean:
        return _flag ? "true" : "false";
    default:
        return {};
    }
}

int64_t PlistValue::asInteger() const {
    switch (_type) {
    case Type::Integer:
        return _integer;
    case Type::Real:
        // Casting an out-of-range double to an integer is undefined, so such values give 0. The
        // maximum rounds up to 2^63 as a double, hence the strict comparison; NaN fails it too.
        if (!(_real > static_cast<double>(std::numeric_limits<int64_t>::min()) &&
              _real < static_cast<double>(std::numeric_limits<int64_t>::max()))) {
            return 0;
        }
        return static_cast<int64_t>(_real);
    case Type::Boolean:
        return _flag ? 1 : 0;
    case Type::String: {
        int64_t number = 0;
        // Whole integers are tried first because a double cannot hold every value above 2^53
        // exactly.
        if (parseWholeInteger(_text, number)) {
            return number;
        }
        double real = 0.0;
        // Text that parses only as a real goes through the Real case above for its range check and
        // truncation: 3.7 becomes 3.
        return parseWholeReal(_text, real) ? PlistValue(real).asInteger() : 0;
    }
    default:
        return 0;
    }
}

double PlistValue::asReal() const {
    switch (_type) {
    case Type::Integer:
        return static_cast<double>(_integer);
    case Type::Real:
        return _real;
    case Type::Boolean:
        return _flag ? 1.0 : 0.0;
    case Type::String: {
        double number = 0.0;
        return parseWholeReal(_text, number) ? number : 0.0;
    }
    default:
        return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (_type) {
    case Type::Boolean:
        return _flag;
    case Type::Integer:
        return _integer != 0;
    case Type::Real:
        return _real != 0.0;
    case Type::String: {
        const std::string_view text = trimSpaces(_text);
        // The comparison is case-sensitive, and other numbers do not count: the string "2" is
        // false although the integer 2 is true.
        return text == "true" || text == "YES" || text == "1";
    }
    default:
        return false;
    }
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return _type == Type::Dict ? _dict : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return _type == Type::Array ? _array : empty;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (_type != Type::Dict) {
        return noneValue();
    }
    // find() leaves the dict unchanged when the key is absent, where the map's own operator[]
    // would insert an entry.
    const auto found = _dict.find(key);
    return found == _dict.end() ? noneValue() : found->second;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (_type != Type::Array || index >= _array.size()) {
        return noneValue();
    }
    return _array[index];
}

const PlistValue& PlistValue::operator[](int index) const {
    // The sign is tested before the cast, since -1 would turn into a huge index.
    return index < 0 ? noneValue() : (*this)[static_cast<size_t>(index)];
}

bool PlistValue::has(const std::string& key) const {
    return _type == Type::Dict && _dict.count(key) > 0;
}

size_t PlistValue::size() const {
    switch (_type) {
    case Type::Dict:
        return _dict.size();
    case Type::Array:
        return _array.size();
    default:
        return 0;
    }
}

// An existing key gets the new value. On a value that is neither none nor a dict the call does
// nothing.
void PlistValue::set(const std::string& key, PlistValue value) {
    if (_type == Type::None) {
        _type = Type::Dict;
    }
    if (_type == Type::Dict) {
        _dict[key] = std::move(value);
    }
}

// As with set(), a value of another kind is left unchanged and the item is dropped.
void PlistValue::append(PlistValue value) {
    if (_type == Type::None) {
        _type = Type::Array;
    }
    if (_type == Type::Array) {
        _array.push_back(std::move(value));
    }
}

bool PlistValue::operator==(const PlistValue& other) const {
    // Kinds are compared before contents, so integer 1 and real 1.0 differ even though both
    // convert to the same number.
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
    case Type::None:
        return true;
    case Type::Dict:
        // Dicts and arrays compare their children through this same operator, down the whole tree.
        return _dict == other._dict;
    case Type::Array:
        return _array == other._array;
    case Type::String:
        return _text == other._text;
    case Type::Integer:
        return _integer == other._integer;
    case Type::Real:
        return _real == other._real;
    case Type::Boolean:
        return _flag == other._flag;
    }
    return false;
}

} // namespace engine
