/*
 * Gives the particle systems added to it one texture and shares one particle budget among them.
 * The texture is handed over when a child is added, the budget is dealt out anew on each visit.
 */
#include "engine/render/ParticleBatchNode.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, int capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture* texture, int capacity) {
    ParticleBatchNode* batch = createObject<ParticleBatchNode>();
    if (batch) {
        batch->_texture = texture;
        batch->_capacity = capacity < 0 ? 0 : capacity;
    }
    return batch;
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, int tag) {
    // Children of other types are accepted too and left as they are.
    if (auto* system = dynamic_cast<ParticleSystem*>(child); system && _texture) {
        system->setTexture(_texture.get());
    }
    Node::addChild(child, localZOrder, tag);
}

void ParticleBatchNode::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    int remaining = _capacity;
    for (Node* child : getChildrenInDrawOrder()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(child)) {
            // With a capacity of 500 and two systems of 300, the first may draw 500 and the second
            // 200. The limits must be set before Node::visit() runs, so that this frame's drawing
            // uses them.
            system->setDrawLimit(remaining);
            remaining = std::max(0, remaining - system->getParticleCount());
        }
    }
    Node::visit(renderer, parentToTarget);
}

} // namespace engine
