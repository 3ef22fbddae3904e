/*
 * Moves and scales nodes from 960 x 640 design coordinates to the current window size, and holds
 * small helpers for coordinates, random numbers, pixels, text and time. Layout codes run in
 * sequence on the same node, each working on the position or scale the previous one left. The top
 * and right shifts and the scalings are therefore relative and add up when repeated, whereas
 * centring sets an absolute position.
 */
#include "Framework/GTools.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "Framework/ScreenMetrics.h"
#include "Framework/TextSplit.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

float topOf(float y) {
    // With a window 720 high, y 600 becomes 720 - (640 - 600) = 680, still 40 below the top. A
    // second pass would give 760, so a node must be shifted only once.
    return windowSize().height - (640 - y);
}

float rightOf(float x) {
    // With a window 1136 wide, x 900 becomes 1136 - 60 = 1076.
    return windowSize().width - (960 - x);
}

} // namespace

void GTools::layoutTop(engine::Node* node) const {
    node->setPositionY(topOf(node->getPositionY()));
}

void GTools::layoutRight(engine::Node* node) const {
    node->setPositionX(rightOf(node->getPositionX()));
}

void GTools::layoutLeft(engine::Node* node) const {
    // The left edge is x 0 in both the design and the window, so the position is already right.
    node->setPositionX(node->getPositionX());
}

void GTools::layoutCenter(engine::Node* node) const {
    node->setPosition(windowSize().width * 0.5f, windowSize().height * 0.5f);
}

void GTools::layoutScale(engine::Node* node) const {
    // Multiplies the scale set by the layout rather than replacing it, so a mirrored node with a
    // negative scale stays mirrored.
    node->setScaleX(node->getScaleX() * GAME_SCALE_X);
    node->setScaleY(node->getScaleY() * GAME_SCALE_Y);
}

void GTools::applyLayoutCodes(engine::Node* node, std::initializer_list<int> codes) const {
    for (const int code : codes) {
        // The terminator ends the whole list: in 4, 0, 1 the last code is not applied.
        if (code <= 0) {
            return;
        }
        applyLayoutCode(node, code);
    }
}

void GTools::applyLayoutCode(engine::Node* node, int code) const {
    const engine::Size win = windowSize();
    switch (code) {
    case kLayoutTop:
        layoutTop(node);
        break;
    case kLayoutBottom:
    case kLayoutLeft:
        // Both edges lie at coordinate 0, so nothing has to move.
        break;
    case kLayoutRight:
        layoutRight(node);
        break;
    case kLayoutCenter:
        layoutCenter(node);
        break;
    case kLayoutCenterX:
        node->setPositionX(win.width * 0.5f);
        break;
    case kLayoutCenterY:
        node->setPositionY(win.height * 0.5f);
        break;
    case kLayoutCenterTop:
        node->setPositionX(win.width * 0.5f);
        layoutTop(node);
        break;
    case kLayoutCenterBottom:
        node->setPositionX(win.width * 0.5f);
        break;
    case kLayoutLeftCenter:
        node->setPositionY(win.height * 0.5f);
        break;
    case kLayoutRightCenter:
        node->setPositionY(win.height * 0.5f);
        layoutRight(node);
        break;
    case kLayoutScale:
        layoutScale(node);
        break;
    case kLayoutScaleX:
        node->setScaleX(node->getScaleX() * GAME_SCALE_X);
        break;
    case kLayoutScaleY:
        node->setScaleY(node->getScaleY() * GAME_SCALE_Y);
        break;
    case kLayoutScalePosition:
        node->setPosition(node->getPositionX() * GAME_SCALE_X, node->getPositionY() * GAME_SCALE_Y);
        break;
    case kLayoutScaleContentSize: {
        const engine::Size size = node->getContentSize();
        node->setContentSize({size.width * GAME_SCALE_X, size.height * GAME_SCALE_Y});
        break;
    }
    default:
        break;
    }
}

engine::Rect GTools::toWorldRect(const engine::Node* node) const {
    engine::Rect box = node->getBoundingBox();
    if (const engine::Node* parent = node->getParent()) {
        // The bounding box is in the parent's coordinates, so the parent converts it, not the
        // node; without a parent it is returned as it is.
        box.origin = parent->convertToWorldSpace(box.origin);
    }
    return box;
}

engine::Vec2 GTools::toWorldPoint(const engine::Node* node) const {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

int GTools::safeMod(int value, int divisor) {
    // Also keeps a zero divisor away from the % operator.
    if (divisor < 1) {
        return 0;
    }
    const int remainder = value % divisor;
    // In C++ the remainder takes the sign of the value: -1 % 5 is -1, which becomes 4 here.
    return remainder < 0 ? remainder + divisor : remainder;
}

int GTools::random(int from, int count) const {
    // From 10 with count 3 gives 10, 11 or 12.
    return from + safeMod(std::rand(), count);
}

engine::Color4B GTools::getSpriteColor4BByPixel(const engine::ImageData& image,
                                                const engine::Vec2& point) const {
    const size_t pixelCount = static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0);
    // A buffer shorter than its stated size is refused, because the index below relies on four
    // bytes per pixel.
    if (image.empty() || image.rgba.size() < pixelCount * 4) {
        return {0, 0, 0, 0};
    }
    // trunc, minus one, kept inside the image (points may come in a
    // different scale than the picture's pixels).
    const auto index = [](float coordinate, int size) {
        // Bounded before the cast, since converting a float outside the int range is undefined;
        // NaN fails the comparison and becomes 0. For size 100, 0.5 gives 0, 37.8 gives 36 and 250
        // gives 99.
        const float bounded = coordinate >= 0 ? std::min(coordinate, static_cast<float>(size)) : 0.0f;
        return std::clamp(static_cast<int>(bounded) - 1, 0, size - 1);
    };
    const size_t column = index(point.x, image.width);
    const size_t row = index(point.y, image.height);
    // Rows are stored one after another: at width 10, row 2 and column 3 start at byte (2 * 10 +
    // 3) * 4 = 92.
    const uint8_t* pixel = &image.rgba[(row * image.width + column) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::vector<std::string> GTools::split(const std::string& text, const std::string& separator) const {
    return wex::TextSplit::cutAtSeparators(text, separator);
}

std::int64_t GTools::currentMachineTime() const {
    return _clock ? _clock() : static_cast<std::int64_t>(std::time(nullptr));
}
