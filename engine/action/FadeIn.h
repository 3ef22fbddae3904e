#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades the node from its current opacity to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace engine
