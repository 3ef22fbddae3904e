#pragma once

#include <memory>
#include <variant>
#include <vector>

#include <pixman.h>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture drawn into, placed in the pixel space shared by a renderer's
// target and its layers: texel (0, 0) is pixel (x0, y0). A layer gets its
// texture when it is popped, once the box it needs is known.
struct DrawSurface {
    RefPtr<Texture> texture;
    int x0 = 0, y0 = 0;
};

struct PixelQuad {
    Vec2 corners[4];
};

// A recorded draw keeps everything it reads, fixed when it is recorded, so
// any number of bands can run it side by side: the pictures stay alive and
// nothing shared (a texture's pixman state) is changed while drawing.
struct PictureDraw {
    std::shared_ptr<DrawSurface> target;
    PixelBox box; // target pixels it may change
    RefPtr<Texture> texture;
    PixelBox texels; // the part of the texture drawn
    bool transformed = false;
    pixman_transform_t transform{}; // target pixel to texel, when transformed
    pixman_filter_t filter = PIXMAN_FILTER_NEAREST;
    pixman_repeat_t repeat = PIXMAN_REPEAT_NONE;
    int sourceDx = 0, sourceDy = 0; // source pixel = target pixel + this
    PixelQuad quad;
    bool axisAligned = true;
    bool opaqueCopy = false;
    bool ontoClear = false; // the first draw over a whole fresh layer: a copy, no clear first
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
    BlendFunc blend = BlendFunc::alphaPremultiplied();
};

struct FillDraw {
    std::shared_ptr<DrawSurface> target;
    PixelBox box;
    PixelQuad quad;
    bool axisAligned = true;
    bool ontoClear = false;
    uint8_t r = 0, g = 0, b = 0, a = 0; // premultiplied
    BlendFunc blend = BlendFunc::alphaPremultiplied();
};

struct StencilDraw {
    std::shared_ptr<DrawSurface> target;
    PixelBox box;
    std::shared_ptr<DrawSurface> content;
    std::shared_ptr<DrawSurface> stencil;
    unsigned threshold = 0; // stencil alpha strictly above this passes
    uint8_t opacity = 255;
};

// Sets every pixel of the box to one premultiplied ARGB word.
struct ClearDraw {
    std::shared_ptr<DrawSurface> target;
    PixelBox box;
    uint32_t pixel = 0;
};

using DrawCommand = std::variant<PictureDraw, FillDraw, StencilDraw, ClearDraw>;

// Runs the commands in order on the target rows [rowBegin, rowEnd) only.
// Every pixel comes out the same whichever rows a band holds.
void drawBand(const std::vector<DrawCommand>& commands, int rowBegin, int rowEnd);

} // namespace engine
