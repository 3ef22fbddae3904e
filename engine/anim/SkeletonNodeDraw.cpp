/*
 * Turns a loaded skeleton into textured quads, one renderer call per visible slot. Each attachment
 * is first resolved to a texture, a texel rectangle and a quad in its own space, from the atlas
 * when it names a region and otherwise from the shared sprite frame cache. The quad then passes
 * through the attachment, skeleton and node transforms, while slot tint and node colour are
 * multiplied into the draw style.
 */
#include <algorithm>

#include "engine/anim/SkeletonNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

// Drawing of a skeleton node: each slot's attachment as a textured quad, in slot order.
namespace engine {

namespace {

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

SkeletonNode::Picture SkeletonNode::pictureOf(const SkeletonAttachmentData& attachment) const {
    Picture picture;
    Size own;
    Vec2 centre;
    Size drawn;
    if (!attachment.region.empty()) {
        const SkeletonAtlas::Region* region = _atlas.find(attachment.region);
        if (region) {
            // A page index past the loaded pages leaves the texture null, so draw skips the slot,
            // yet the region's size is still measured.
            if (region->page < static_cast<int>(_pages.size())) {
                picture.texture = _pages[region->page].get();
            }
            picture.texels = region->rect;
            own = region->rect.size;
        }
        drawn = own;
    } else if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(attachment.frame)) {
        picture.texture = frame->getTexture();
        picture.texels = frame->getRect();
        own = frame->getOriginalSize();
        if (own.width <= 0 || own.height <= 0) {
            own = frame->getRect().size;
        }
        // A trimmed frame covers only its rectangle of the original picture.
        centre = frame->getOffset();
        drawn = frame->getRect().size;
    }
    // A negative size means the picture's own size. With an original 100 wide, a trimmed part 40
    // wide at offset 10 and a width of 50, sx is 0.5 and the quad is 20 wide, from -5 to 15.
    const float width = attachment.width >= 0 ? attachment.width : own.width;
    const float height = attachment.height >= 0 ? attachment.height : own.height;
    const float sx = own.width > 0 ? width / own.width : 0;
    const float sy = own.height > 0 ? height / own.height : 0;
    const Size size(drawn.width * sx, drawn.height * sy);
    picture.quad =
        Rect(centre.x * sx - size.width / 2, centre.y * sy - size.height / 2, size.width, size.height);
    if (own.width <= 0 || own.height <= 0) {
        // No picture to measure: the size given in the file still counts for bounds.
        picture.quad = Rect(-width / 2, -height / 2, std::max(width, 0.0f), std::max(height, 0.0f));
    }
    return picture;
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_skeleton) {
        return;
    }
    ensurePose();
    // The order matters: skeleton space goes to node space first, then to the target.
    const AffineTransform skeletonToTarget = skeletonToNode().then(nodeToTarget);
    const Color3B nodeColor = getDisplayedColor();
    const float nodeOpacity = getDisplayedOpacity() / 255.0f;
    const auto& slots = _skeleton->slots();
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        const SkeletonAttachmentData* attachment = _skeleton->attachmentOf(slot);
        if (!attachment) {
            continue;
        }
        const Picture picture = pictureOf(*attachment);
        const Color4F& tint = slots[slot].color;
        if (!picture.texture || tint.a <= 0) {
            continue;
        }
        DrawStyle style;
        // Slot alpha and node opacity multiply, so fading the node fades all its slots in
        // proportion.
        style.opacity = toByte(tint.a * nodeOpacity);
        style.color = {toByte(tint.r * nodeColor.r / 255.0f), toByte(tint.g * nodeColor.g / 255.0f),
                       toByte(tint.b * nodeColor.b / 255.0f)};
        renderer.drawTexture(*picture.texture, picture.texels, picture.quad,
                             _skeleton->attachmentTransform(slot, *attachment).then(skeletonToTarget), style);
    }
}

} // namespace engine
