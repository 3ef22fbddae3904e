/*
 * Compares what the game draws with another picture of the same screen while ignoring the parts
 * that move. lookAt takes a reference frame and marks the pixels that change over a few later
 * samples; compare then counts agreement among the still pixels of a box, and Likeness::matches
 * gives the verdict. When that fails, differences paints a picture of where the two disagree.
 * Boxes and masks are in frame pixels with y running down, which framePixelOf and frameBoxOf
 * derive from the engine's upward y.
 */
#include "ScreenLook.h"

#include <algorithm>
#include <cstdlib>

#include "Framework/GTools.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"

namespace {

// A pixel moved when a sample differs from the first by more than this in a channel.
constexpr int kMovedBy = 2;
// Moving parts are grown by this many pixels: the window's filter spreads an edge by one.
constexpr int kMovingMargin = 2;
// A window pixel agrees with the headless one within this much in every channel. The window's
// renderer scales the frame up with a bilinear filter of its own, while the headless frame is scaled by
// the engine's: on still art they differ by at most 2 for 99.8% of the pixels and by 9 at the worst.
constexpr int kChannelTolerance = 16;
// Out of 1000 compared pixels, at most 5 may fall outside the channel tolerance.
constexpr double kAlikeShare = 0.995;
constexpr double kStillShare = 0.5;

// Takes the largest gap among red, green and blue, leaving alpha out: (10, 20, 30) against (12,
// 15, 30) gives 5.
int channelDifference(const uint8_t* a, const uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
        worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    }
    return worst;
}

void growMoving(std::vector<uint8_t>& moving, int width, int height) {
    // Growth is written to a copy while the original mask is read. In place, freshly marked pixels
    // would be grown again and the mask would spread across the frame. A lone pixel becomes a 5 by
    // 5 block, cut off at the frame's edges.
    std::vector<uint8_t> grown = moving;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!moving[size_t(y) * width + x]) {
                continue;
            }
            for (int dy = -kMovingMargin; dy <= kMovingMargin; ++dy) {
                for (int dx = -kMovingMargin; dx <= kMovingMargin; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height) {
                        grown[size_t(ny) * width + nx] = 1;
                    }
                }
            }
        }
    }
    moving.swap(grown);
}

// An empty box stands for the whole frame. Otherwise both corners are clamped, so x -10 with width
// 50 becomes x 0 with width 40, and a box wholly outside ends with no area.
PixelBox clampBox(PixelBox box, int width, int height) {
    if (box.width <= 0 || box.height <= 0) {
        return {0, 0, width, height};
    }
    const int x0 = std::clamp(box.x, 0, width), y0 = std::clamp(box.y, 0, height);
    const int x1 = std::clamp(box.x + box.width, 0, width), y1 = std::clamp(box.y + box.height, 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

bool Likeness::matches() const {
    // The count is tested first so that a comparison of no pixels never passes as a match.
    return compared > 0 && share() >= kAlikeShare;
}

engine::ImageData drawnFrame() {
    engine::Scene* scene = engine::Director::getInstance()->getSceneToDraw();
    if (!scene) {
        return {};
    }
    engine::FrameRenderer::getInstance()->drawFrame(*scene);
    return engine::FrameRenderer::getInstance()->captureFrame();
}

engine::Vec2 framePixelOf(const engine::Vec2& designPoint) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect viewport = director->getViewportInFrame();
    const float scale = director->getDesignScale();
    // Design y counts up from the viewport's bottom, frame rows count down from the top. With
    // scale 1, no viewport offset and a frame 720 high, y 100 becomes row 620.
    const float fromBottom = designPoint.y * scale + viewport.minY();
    return {designPoint.x * scale + viewport.minX(), director->getFrameSize().height - fromBottom};
}

PixelBox frameBoxOf(const engine::Node* node, int margin) {
    const engine::Rect world = GTools::getInstance()->toWorldRect(node);
    // The flip of y makes the node's maxY its top edge in the frame. The margin moves the corner
    // out once and so is added twice to the size.
    const engine::Vec2 topLeft = framePixelOf({world.minX(), world.maxY()});
    const engine::Vec2 bottomRight = framePixelOf({world.maxX(), world.minY()});
    return {static_cast<int>(topLeft.x) - margin, static_cast<int>(topLeft.y) - margin,
            static_cast<int>(bottomRight.x - topLeft.x) + 2 * margin,
            static_cast<int>(bottomRight.y - topLeft.y) + 2 * margin};
}

ScreenLook lookAt(GameRoad& road, const std::string& name, float seconds, int samples, PixelBox box) {
    ScreenLook look;
    look.name = name;
    look.frame = drawnFrame();
    const int width = look.frame.width, height = look.frame.height;
    look.box = clampBox(box, width, height);
    look.moving.assign(size_t(width) * height, 0);
    for (int k = 0; k < samples; ++k) {
        // The wait is split evenly, so 2 seconds with 4 samples draws every half second. Each
        // sample is held against the first frame, and a mark once set stays, even if the pixel
        // later returns to its first colour.
        road.wait(seconds / static_cast<float>(samples));
        const engine::ImageData later = drawnFrame();
        for (size_t p = 0; p < look.moving.size() && later.width == width; ++p) {
            if (channelDifference(&look.frame.rgba[p * 4], &later.rgba[p * 4]) > kMovedBy) {
                look.moving[p] = 1;
            }
        }
    }
    growMoving(look.moving, width, height);
    return look;
}

Likeness compare(const ScreenLook& look, const engine::ImageData& picture) {
    Likeness likeness;
    if (picture.width != look.frame.width || picture.height != look.frame.height) {
        return likeness;
    }
    size_t area = 0;
    for (int y = look.box.y; y < look.box.y + look.box.height; ++y) {
        for (int x = look.box.x; x < look.box.x + look.box.width; ++x) {
            const size_t p = size_t(y) * picture.width + x;
            // Area counts moving pixels too, since the still share below is measured against the
            // whole box.
            ++area;
            if (look.moving[p]) {
                continue;
            }
            const int difference = channelDifference(&look.frame.rgba[p * 4], &picture.rgba[p * 4]);
            ++likeness.compared;
            likeness.alike += difference <= kChannelTolerance ? 1 : 0;
            likeness.worst = std::max(likeness.worst, difference);
        }
    }
    // In a box of 10000 pixels at least 5000 must be still; with fewer, the count is zeroed and
    // matches() fails however well the rest agreed.
    if (static_cast<double>(likeness.compared) < kStillShare * static_cast<double>(area)) {
        likeness.compared = 0; // too little of it stays put to say anything
    }
    return likeness;
}

// Covers the whole frame, not just the look's box. Moving pixels are dimmed to a third, still
// pixels beyond the tolerance turn red, and the others keep the picture's colours. A picture of
// another size comes back unchanged.
engine::ImageData differences(const ScreenLook& look, const engine::ImageData& picture) {
    engine::ImageData out = picture;
    if (picture.width != look.frame.width || picture.height != look.frame.height) {
        return out;
    }
    for (size_t p = 0; p < look.moving.size(); ++p) {
        uint8_t* pixel = &out.rgba[p * 4];
        if (look.moving[p]) {
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<uint8_t>(pixel[c] / 3);
            }
        } else if (channelDifference(&look.frame.rgba[p * 4], pixel) > kChannelTolerance) {
            pixel[0] = 255;
            pixel[1] = pixel[2] = 0;
        }
    }
    return out;
}
