/*
 * Draws a sprite frame as a grid of three by three pieces fitted to the node's content size. The
 * create functions find a frame and hand it to initWithFrame(), which takes the frame's size as
 * the first content size. draw() works out the cuts anew each time from the insets, the frame and
 * the content size, so changing the insets or the size needs no rebuild.
 */
#include "engine/render/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

NineSliceSprite* makeNineSlice(SpriteFrame* frame, const Rect& capInsets) {
    NineSliceSprite* sprite = createObject<NineSliceSprite>();
    // Without a frame the node is still returned; it has no picture and draw() leaves at once.
    if (sprite && frame) {
        sprite->initWithFrame(frame, capInsets);
    }
    return sprite;
}

// Splits `length` into the two fixed caps and the stretched middle; caps
// shrink alike when the length is shorter than both.
void splitAxis(float length, float first, float last, float out[3]) {
    // For caps of 30 and 10, a length of 100 gives 30, 60, 10. A length of 20 halves the caps to
    // 15 and 5 and leaves no middle. The test for caps above zero keeps the division from dividing
    // by zero.
    const float caps = first + last;
    const float shrink = caps > length && caps > 0 ? length / caps : 1.0f;
    out[0] = first * shrink;
    out[2] = last * shrink;
    out[1] = std::max(0.0f, length - out[0] - out[2]);
}

} // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& filename, const Rect& rect,
                                         const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    const Rect whole = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    // One side of zero or less is enough to take the whole texture, which is how the short
    // create() asks for it.
    const bool useWhole = rect.size.width <= 0 || rect.size.height <= 0;
    return makeNineSlice(texture ? SpriteFrame::create(texture, useWhole ? whole : rect) : nullptr,
                         capInsets);
}

NineSliceSprite* NineSliceSprite::create(const std::string& filename) {
    return create(filename, Rect(), Rect());
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName,
                                                            const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        logWarning("sprite frame '%s' is not in the cache", frameName.c_str());
    }
    return makeNineSlice(frame, capInsets);
}

bool NineSliceSprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool NineSliceSprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    _frame = frame;
    _capInsets = capInsets;
    setContentSize(frame ? frame->getRect().size : Size());
    return frame != nullptr;
}

Rect NineSliceSprite::effectiveInsets() const {
    const Size size = getOriginalSize();
    // A 90 by 60 picture gets the centre rectangle 30, 20, 30, 20. An origin other than zero
    // switches this off even when the size is zero, and the insets are then used as given.
    if (_capInsets.size.width <= 0 && _capInsets.size.height <= 0 && _capInsets.origin == Vec2()) {
        return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    }
    return _capInsets;
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_frame) {
        return;
    }
    const Rect source = _frame->getRect();
    const Rect insets = effectiveInsets();
    // The insets become cap sizes: with a width of 90, a centre at 30 that is 40 wide gives a left
    // cap of 30 and a right cap of 20. Each second cap is limited to what the first leaves, so the
    // cuts never cross, even when the insets reach outside the picture.
    const float left = std::clamp(insets.minX(), 0.0f, source.size.width);
    const float top = std::clamp(insets.minY(), 0.0f, source.size.height);
    const float right = std::clamp(source.size.width - insets.maxX(), 0.0f, source.size.width - left);
    const float bottom = std::clamp(source.size.height - insets.maxY(), 0.0f, source.size.height - top);
    // Texel columns and rows (from the top) of the nine pieces.
    const float texelX[4] = {0, left, source.size.width - right, source.size.width};
    const float texelY[4] = {0, top, source.size.height - bottom, source.size.height};
    float widths[3];
    float heights[3]; // bottom, middle, top in node space
    splitAxis(getContentSize().width, left, right, widths);
    // Bottom comes first because node space counts upwards, while the texel rows count from the
    // top.
    splitAxis(getContentSize().height, bottom, top, heights);
    const DrawStyle style{getDisplayedOpacity(), getDisplayedColor(), BlendFunc::alphaPremultiplied()};
    float nodeY = 0;
    for (int row = 0; row < 3; ++row) { // node rows from the bottom = texel rows from the top reversed
        // Node row 0 is the bottom one and takes texel row 2, the last of the picture.
        const int texelRow = 2 - row;
        float nodeX = 0;
        for (int col = 0; col < 3; ++col) {
            const Rect texels(source.minX() + texelX[col], source.minY() + texelY[texelRow],
                              texelX[col + 1] - texelX[col], texelY[texelRow + 1] - texelY[texelRow]);
            renderer.drawTexture(*_frame->getTexture(), texels, Rect(nodeX, nodeY, widths[col], heights[row]),
                                 nodeToTarget, style);
            nodeX += widths[col];
        }
        nodeY += heights[row];
    }
}

} // namespace engine
