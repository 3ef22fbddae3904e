/*
 * Turns the current pose into textured quads. For each bone in the draw order, draw() asks
 * pictureOf() for the sprite frame and its quad in bone space, then hands both to the renderer
 * with the bone's transform. The pose, the transforms and the draw order share the bone numbering
 * of _data.
 */
#include <algorithm>

#include "engine/anim/Armature.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

// Drawing of an armature: each shown bone's display frame as a textured quad, by z.
namespace engine {

Armature::Picture Armature::pictureOf(int bone, int display) const {
    Picture picture;
    const auto& displays = _data->bones[bone].displays;
    if (display < 0 || display >= static_cast<int>(displays.size())) {
        return picture;
    }
    const ArmatureDisplayData& data = displays[display];
    picture.frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(data.frame);
    Size own;
    Size drawn;
    Vec2 offset;
    if (picture.frame) {
        own = picture.frame->getOriginalSize();
        if (own.width <= 0 || own.height <= 0) {
            own = picture.frame->getRect().size;
        }
        drawn = picture.frame->getRect().size;
        offset = picture.frame->getOffset();
    }
    const float width = data.width >= 0 ? data.width : own.width;
    const float height = data.height >= 0 ? data.height : own.height;
    // Guards the divisions below. The quad is then centred on the display's position with the size
    // the data gives, negative sizes cut to 0; draw() skips it if there is no frame.
    if (own.width <= 0 || own.height <= 0) {
        picture.quad =
            Rect(data.x - width / 2, data.y - height / 2, std::max(width, 0.0f), std::max(height, 0.0f));
        return picture;
    }
    const float sx = width / own.width;
    const float sy = height / own.height;
    const Size size(drawn.width * sx, drawn.height * sy);
    // Sizes refer to the untrimmed picture, so the trimmed part and its offset scale along. With
    // an original of 100x50, a trimmed part of 80x40, offset (5, 0), data width 200 and position
    // (10, 0), sx is 2 and sy 1, giving a quad at (-60, -20) of 160x40.
    picture.quad = Rect(data.x + offset.x * sx - size.width / 2, data.y + offset.y * sy - size.height / 2,
                        size.width, size.height);
    return picture;
}

void Armature::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!_data) {
        return;
    }
    const auto& pose = _animation->getPose();
    const auto world = boneTransforms(pose);
    // Content space has the box's corner at (0, 0); the armature's origin sits inside it.
    const AffineTransform armatureToTarget =
        AffineTransform::translation(-_bounds.origin.x, -_bounds.origin.y).then(nodeToTarget);
    DrawStyle style;
    style.color = getDisplayedColor();
    for (int bone : _drawOrder) {
        const ArmatureAnimation::BonePose& p = pose[bone];
        const Picture picture = pictureOf(bone, p.display);
        if (!picture.frame || p.alpha <= 0) {
            continue;
        }
        // Bone alpha 200 under a node opacity of 128 gives 100.4, cut to 100. The clamp keeps the
        // value within what uint8_t can hold.
        style.opacity =
            static_cast<uint8_t>(std::clamp(p.alpha * getDisplayedOpacity() / 255.0f, 0.0f, 255.0f));
        renderer.drawTexture(*picture.frame->getTexture(), picture.frame->getRect(), picture.quad,
                             world[bone].then(armatureToTarget), style);
    }
}

} // namespace engine
