#pragma once

#include "engine/action/EaseElastic.h"

namespace engine {

// Swings out of the start, then settles into the end.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = kDefaultPeriod);

    EaseElasticInOut(ActionInterval* action, float period) : EaseElastic(action, period) {}

    float ease(float progress) const override;
};

} // namespace engine
