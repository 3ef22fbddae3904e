#pragma once

#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

// Shows a content sprite only where a stencil sprite is opaque at all (any
// alpha above 0). Both share their lower-left corner; the node is anchored
// at its centre and as large as the content.
class ClipperNode : public engine::ClippingNode {
public:
    // Null (one log line) when a sprite is missing.
    static ClipperNode* create(engine::Sprite* content, engine::Sprite* stencil);

    using engine::ClippingNode::init;
    // False (one log line) when a sprite is missing.
    virtual bool init(engine::Sprite* content, engine::Sprite* stencil);

private:
    ClipperNode() = default;
};
