/*
 * Creates a fade to opacity 0; the stepping is inherited from FadeTo.
 */
#include "engine/action/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration);
}

} // namespace engine
