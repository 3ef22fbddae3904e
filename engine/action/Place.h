#pragma once

#include "engine/action/ActionInstant.h"
#include "engine/base/Math.h"

namespace engine {

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);

    explicit Place(Vec2 position) : _position(position) {}

    void update(float progress) override;

private:
    Vec2 _position;
};

} // namespace engine
