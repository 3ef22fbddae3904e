#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen. Locations are in design (world) coordinates.
class Touch : public Ref {
public:
    explicit Touch(int id, const Vec2& location)
        : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the finger: the current location becomes the previous one.
    void moveTo(const Vec2& location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

} // namespace engine
