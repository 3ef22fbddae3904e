/*
 * Builds sprite frames; the short form describes an untrimmed picture, with no offset and the
 * rectangle's size as original.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize) {
    return createObject<SpriteFrame>(texture, rect, offset, originalSize);
}

} // namespace engine
