/*
 * Creates a fade to opacity 255; the stepping is inherited from FadeTo.
 */
#include "engine/action/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration);
}

} // namespace engine
