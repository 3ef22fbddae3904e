#pragma once

#include <cstdint>
#include <optional>

#include <pixman.h>

#include "engine/render/BlendFunc.h"

namespace engine {

// The pixman operator that gives exactly this blend on premultiplied colours,
// if there is one that leaves the destination alone where the source is
// transparent (so it can run on the quad's bounding box).
std::optional<pixman_op_t> pixmanOperatorFor(const BlendFunc& blend);

// One premultiplied a8r8g8b8 pixel blended with the equation
// src * srcFactor + dst * dstFactor, clamped. Our colours are premultiplied,
// so a SrcAlpha source factor counts as One.
uint32_t blendPixel(uint32_t src, uint32_t dst, const BlendFunc& blend);

} // namespace engine
