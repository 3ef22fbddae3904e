#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// How a textured or filled quad is drawn: the node's displayed opacity and
// colour (tint) and its blend function.
struct DrawStyle {
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
    BlendFunc blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
