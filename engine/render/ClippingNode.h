#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node, drawn in the clipping
// node's space, has an alpha above the threshold (0..1). At threshold 0 any
// alpha above 0 lets the content through; 1 (the default) means no alpha
// test: wherever the stencil drew anything. The stencil is not a child: it
// is never touched by input and not drawn itself. Opacity cascades to the
// children, so fading the clipping node fades what it shows.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToTarget) override;

protected:
    ClippingNode() = default;
    template <typename T, typename... Args> friend T* createObject(Args&&...);

private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
};

} // namespace engine
