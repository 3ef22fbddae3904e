#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Base of the elastic easings: a decaying spring swing whose period is a
// fraction of the action's length (0.3 by default).
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;

    float getPeriod() const { return _period; }

protected:
    EaseElastic(ActionInterval* action, float period)
        : ActionEase(action), _period(period > 0 ? period : kDefaultPeriod) {}

    // The swing e(t) = 2^(10 (t - 1)) sin((t - 1 - p/4) 2 pi / p), which
    // grows towards t = 1.
    float swing(float progress) const;

private:
    float _period;
};

} // namespace engine
