/*
 * Builds an ordered list of frames, either from ready ones or from picture files loaded through
 * the texture cache.
 */
#include "engine/render/Animation.h"

#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return createObject<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

// Null frames are dropped, so readers of the list can dereference its entries, and getDuration(),
// which multiplies by the stored count, gives them no time.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        _frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    if (Texture* texture = TextureCache::getInstance()->addImage(filename)) {
        addSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
    }
}

} // namespace engine
