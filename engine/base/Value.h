#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// Boxed values carried by notifications and callbacks; receivers test the
// type with dynamic_cast.
class BoxedString : public Ref {
public:
    static BoxedString* create(std::string value);
    const std::string& value() const { return _value; }

private:
    explicit BoxedString(std::string value) : _value(std::move(value)) {}
    std::string _value;
};

class BoxedInt : public Ref {
public:
    static BoxedInt* create(int value);
    int value() const { return _value; }

private:
    explicit BoxedInt(int value) : _value(value) {}
    int _value;
};

} // namespace engine
