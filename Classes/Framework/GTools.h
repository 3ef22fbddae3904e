#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Framework/Singleton.h"
#include "engine/base/Math.h"
#include "engine/io/ImageCodec.h"

namespace engine {
class Node;
}

// Small helpers every screen uses: placing widgets of a layout authored on
// the 960 x 640 design on the real design size, world rectangles, random
// numbers, one pixel of an image, string splitting and the clock.
class GTools : public wex::Singleton<GTools> {
public:
    // Layout codes of autoLayoutNode.
    enum LayoutCode {
        kLayoutTop = 1,
        kLayoutBottom = 2,
        kLayoutLeft = 3,
        kLayoutRight = 4,
        kLayoutCenter = 5,
        kLayoutCenterX = 6,
        kLayoutCenterY = 7,
        kLayoutCenterTop = 8,
        kLayoutCenterBottom = 9,
        kLayoutLeftCenter = 10,
        kLayoutRightCenter = 11,
        kLayoutScale = 12,
        kLayoutScaleX = 13,
        kLayoutScaleY = 14,
        kLayoutScalePosition = 15,
        kLayoutScaleContentSize = 16,
    };

    // Keeps the node's distance from the top / right edge of the design.
    void layoutTop(engine::Node* node) const;
    void layoutRight(engine::Node* node) const;
    void layoutLeft(engine::Node* node) const;
    void layoutCenter(engine::Node* node) const;
    void layoutScale(engine::Node* node) const;
    // Screens call it on their root widget after loading a layout; there is
    // nothing to adjust.
    void adjustLayoutPostion(engine::Node*) const {}

    // Applies the codes in order, up to the first code that is 0 or less;
    // codes above 16 are skipped. Called as autoLayoutNode(node, 4, 0).
    template <typename... Codes> void autoLayoutNode(engine::Node* node, Codes... codes) const {
        applyLayoutCodes(node, {static_cast<int>(codes)...});
    }
    void applyLayoutCodes(engine::Node* node, std::initializer_list<int> codes) const;

    // The node's bounding box with its origin in world space (the size is
    // not converted), and its position in world space.
    engine::Rect toWorldRect(const engine::Node* node) const;
    engine::Vec2 toWorldPoint(const engine::Node* node) const;

    // from + rand() mod count; count below 1 gives from (the draw is still made).
    int random(int from, int count) const;
    // value mod divisor in 0..divisor-1; 0 when the divisor is below 1.
    static int safeMod(int value, int divisor);

    // The pixel at column trunc(x) - 1 and row trunc(y) - 1 (both at least
    // 0), counted from the image's first row; points past the image read
    // its last column or row. An empty image reads transparent black.
    engine::Color4B getSpriteColor4BByPixel(const engine::ImageData& image, const engine::Vec2& point) const;

    // Cuts at every separator after appending one; empty pieces stay.
    std::vector<std::string> split(const std::string& text, const std::string& separator) const;

    // Seconds since the epoch (64 bits on every platform), from the machine's
    // clock unless a clock was installed.
    std::int64_t currentMachineTime() const;
    // Replaces the machine's clock (tests); an empty clock restores it.
    void setMachineClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

private:
    void applyLayoutCode(engine::Node* node, int code) const;

    std::function<std::int64_t()> _clock;
};
