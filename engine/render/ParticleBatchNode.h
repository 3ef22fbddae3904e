#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Holds particle systems that share one texture. Systems added to it draw
// with the batch's texture, in the order of their z-order and arrival, and
// at most `capacity` particles are drawn per frame in all.
class ParticleBatchNode : public Node {
public:
    // A missing texture logs one line; the systems then keep their own.
    static ParticleBatchNode* create(const std::string& textureFile, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture* texture, int capacity = 500);

    void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag) override;
    using Node::addChild;
    Texture* getTexture() const { return _texture.get(); }
    int getCapacity() const { return _capacity; }

    void visit(Renderer& renderer, const AffineTransform& parentToTarget) override;

protected:
    ParticleBatchNode() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    RefPtr<Texture> _texture;
    int _capacity = 500;
};

} // namespace engine
