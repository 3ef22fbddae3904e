#pragma once

#include "engine/action/EaseElastic.h"

namespace engine {

// Shoots past the end and settles there in shrinking swings.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);

    EaseElasticOut(ActionInterval* action, float period) : EaseElastic(action, period) {}

    float ease(float progress) const override;
};

} // namespace engine
