#pragma once

#include "engine/action/EaseElastic.h"

namespace engine {

// Starts with growing swings around the start, then snaps to the end.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = kDefaultPeriod);

    EaseElasticIn(ActionInterval* action, float period) : EaseElastic(action, period) {}

    float ease(float progress) const override;
};

} // namespace engine
