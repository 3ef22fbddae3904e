#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades the node from its current opacity to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
