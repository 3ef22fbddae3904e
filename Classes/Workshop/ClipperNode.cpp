/*
 * Builds a clipping node from two sprites; create hands back an autoreleased node, or deletes it
 * and returns null when init fails.
 */
#include "Workshop/ClipperNode.h"

#include "engine/base/Log.h"

namespace {

void smoothTexture(engine::Sprite* sprite) {
    if (sprite->getTexture()) {
        sprite->getTexture()->setAntiAliasTexParameters();
    }
}

} // namespace

ClipperNode* ClipperNode::create(engine::Sprite* content, engine::Sprite* stencil) {
    auto* node = new ClipperNode();
    if (!node->init(content, stencil)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ClipperNode::init(engine::Sprite* content, engine::Sprite* stencil) {
    if (!content || !stencil) {
        engine::logWarning("clipper: a content and a stencil sprite are both needed");
        return false;
    }
    if (!engine::ClippingNode::init()) {
        return false;
    }
    smoothTexture(content);
    smoothTexture(stencil);
    // With the size taken from the content and the anchor in the middle, the node's position marks
    // the picture's centre: for a 200 by 100 content that is its point (100, 50). Both sprites
    // start at the node's origin to line up with this rectangle.
    setContentSize(content->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    stencil->setAnchorPoint(engine::Vec2(0, 0));
    stencil->setPosition(engine::Vec2(0, 0));
    setStencil(stencil);

    content->setAnchorPoint(engine::Vec2(0, 0));
    content->setPosition(engine::Vec2(0, 0));
    addChild(content);

    setAlphaThreshold(0);
    return true;
}
