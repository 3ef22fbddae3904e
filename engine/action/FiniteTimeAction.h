#pragma once

#include "engine/action/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration > 0 ? duration : 0) {}

    float _duration;
};

} // namespace engine
