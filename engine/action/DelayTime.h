#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Does nothing for its duration; the gap in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
