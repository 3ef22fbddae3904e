/*
 * Draws its children only where a stencil node lets them show. The stencil is not in the child
 * list, so this node passes the enter and exit events on to it and draws it itself. Stencil and
 * children each go to a renderer layer of their own, and the two are then combined.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createObject<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) {
        node->setStencil(stencil);
    }
    return node;
}

bool ClippingNode::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    return true;
}

ClippingNode::~ClippingNode() {
    // Someone else may still hold the stencil, and it must not stay running without this node.
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExit();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not make it exit and enter.
    if (stencil == _stencil.get()) {
        return;
    }
    if (_stencil && _stencil->isRunning()) {
        // The old stencil exits before the assignment below, which may release the last reference
        // to it.
        _stencil->onExit();
    }
    _stencil = stencil;
    // A stencil set while this node runs has missed both enter events, so it gets them now.
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) {
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) {
        _stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    // Leaving runs in the reverse order of entering: the stencil first, then the node.
    if (_stencil) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform transform = getNodeToParentTransform().then(parentToTarget);
    if (!_stencil) {
        visitChildrenAndDraw(renderer, transform);
        return;
    }
    // The stencil goes first because its drawn area bounds the layer for the children. Each push
    // needs its pop before the next step.
    renderer.pushLayer();
    _stencil->visit(renderer, transform);
    const Renderer::Layer stencil = renderer.popLayer();
    // Only what lies under the stencil can show.
    renderer.pushLayer(stencil.drawn);
    visitChildrenAndDraw(renderer, transform);
    const Renderer::Layer content = renderer.popLayer();
    renderer.drawThroughStencil(content, stencil, _alphaThreshold, 255);
}

} // namespace engine
