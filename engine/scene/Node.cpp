/*
 * Implements the scene tree: ownership of children, enter and exit hooks, inherited opacity and
 * colour, transforms and drawing order. A parent holds one reference per child, while the link
 * back up is a plain pointer. Actions, timers and listeners live in the director's managers under
 * the node's address; entering resumes them, exiting pauses them and the destructor removes them.
 * Hooks may change the tree while it is being walked, so those walks use a retained copy of the
 * children and check again that each still belongs here.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Looked up on each call and not stored, because Director::reset replaces the managers while nodes
// may still exist.
Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

EventDispatcher& eventDispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

// The children at this moment, kept alive while hooks run that may change
// the tree.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

// Multiplies two fractions of 255 and rounds to the nearest. 255 is neutral: 200 * 255 + 127 over
// 255 gives 200 again, while 128 with 128 gives 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    return initAndAutorelease(new Node());
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Every child is orphaned before any is released, so a child's destructor
    // that takes a sibling off its parent finds no parent left to change.
    std::vector<Node*> children;
    children.swap(_children);
    for (Node* child : children) {
        child->_parent = nullptr;
    }
    for (Node* child : children) {
        // Gives back the reference taken in addChild; a child held elsewhere lives on without a
        // parent.
        child->release();
    }
    if (_userObject) {
        _userObject->release();
    }
    // Resuming drops the pause state kept for this address.
    scheduler().unscheduleAllForTarget(this);
    scheduler().resumeTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    actionManager().resumeTarget(this);
    // A listener left behind under this address could reach a dead node, or a new one allocated in
    // the same place.
    eventDispatcher().removeEventListenersForTarget(this);
}

// --- Tree ---------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        logWarning("Node::addChild: no child to add");
        return;
    }
    if (child == this || child->_parent) {
        logWarning("Node::addChild: the node already has a parent");
        return;
    }
    // Adding an ancestor would close a loop, and every walk up the parents or down the children
    // would then run without end.
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == child) {
            logWarning("Node::addChild: a node cannot be added below itself");
            return;
        }
    }
    // _children holds plain pointers, so this is the tree's one reference; detachChild or the
    // destructor releases it.
    child->retain();
    _children.push_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    // kInvalidTag leaves the child's own tag as it was, which the overload taking a name relies
    // on.
    if (tag != kInvalidTag) {
        child->_tag = tag;
    }
    markDrawOrderDirty();
    // Displayed opacity and colour are stored results, not computed while drawing, so a new parent
    // means working them out again for the whole subtree.
    child->updateDisplayedOpacity(child->opacityFromParent());
    child->updateDisplayedColor(child->colorFromParent());
    if (_running) {
        child->onEnter();
        // The child's onEnter may have removed it again, hence the second look. During a fade
        // _transitionFinished is still false, and the child gets this hook later with the rest of
        // the scene.
        if (_transitionFinished && child->_parent == this && child->_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        // Named before it is added, so the child's enter hooks can already see the name.
        child->setName(name);
    }
    addChild(child, localZOrder, kInvalidTag);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        logWarning("Node::removeChild: no child to remove");
        return;
    }
    if (child->_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive to the end of this call, even if its hooks or the release below drop
    // the other references.
    RefPtr<Node> keep(child);
    // The exit hooks and cleanup run while the child is still linked, so they can reach its
    // parent.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The hooks may have removed it already.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        return;
    }
    _children.erase(it);
    child->_parent = nullptr;
    markDrawOrderDirty();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        detachChild(child, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        // The parent may hold the last reference, so this node can be destroyed by the call and
        // must not be touched after it.
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const RefPtr<Node>& child : snapshot(_children)) {
        // A hook of an earlier child may have taken this one away. Children that hooks add during
        // the loop aren't in the copy and stay.
        if (child->_parent == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

// Looks at direct children in the order they were added, so of several with the same tag the
// earliest wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Searches depth first: a match below the first child is found before a match that is the second
// child itself.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    // Sorted when first needed after a change, so many additions cost one sort. The sort is
    // stable: A, B, C with z orders 1, 0, 1 come out as B, A, C.
    if (_drawOrderDirty || _drawOrder.size() != _children.size()) {
        _drawOrder = _children;
        std::stable_sort(_drawOrder.begin(), _drawOrder.end(),
                         [](const Node* a, const Node* b) { return a->_localZOrder < b->_localZOrder; });
        _drawOrderDirty = false;
    }
    return _drawOrder;
}

// --- Geometry -----------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::setScale(float scale) {
    _scaleX = scale;
    _scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}

// An anchor of (0.5, 0.5) on a 200x100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers the node's own content size; children that
    // stick out don't enlarge it.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- Identity -----------------------------------------------------------

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == _localZOrder) {
        return;
    }
    _localZOrder = localZOrder;
    if (_parent) {
        _parent->markDrawOrderDirty();
    }
}

void Node::setUserObject(Ref* object) {
    // The new object is retained before the old one is released, so setting the same object again
    // can't free it in between.
    if (object) {
        object->retain();
    }
    if (_userObject) {
        _userObject->release();
    }
    _userObject = object;
}

// --- Look ---------------------------------------------------------------

void Node::setVisible(bool visible) {
    _visible = visible;
}

uint8_t Node::opacityFromParent() const {
    // Without cascading the parent counts as 255, which leaves the child's own opacity unchanged.
    return _parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255;
}

Color3B Node::colorFromParent() const {
    return _parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::white();
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    updateDisplayedOpacity(opacityFromParent());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // A node at 128 below a parent displayed at 128 shows 64. The own value in _opacity stays
    // untouched, so it can be combined again when the parent changes.
    _displayedOpacity = multiply(_opacity, parentOpacity);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == _cascadeOpacityEnabled) {
        return;
    }
    _cascadeOpacityEnabled = enabled;
    // Turning cascading off hands 255 down, which gives the children back their own opacity at
    // once.
    const uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(const Color3B& color) {
    _color = color;
    updateDisplayedColor(colorFromParent());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled separately, with white as the neutral colour: red 200 below a parent
    // red of 128 shows 100.
    _displayedColor = {multiply(_color.r, parentColor.r), multiply(_color.g, parentColor.g),
                       multiply(_color.b, parentColor.b)};
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == _cascadeColorEnabled) {
        return;
    }
    _cascadeColorEnabled = enabled;
    const Color3B passed = enabled ? _displayedColor : Color3B::white();
    for (Node* child : _children) {
        child->updateDisplayedColor(passed);
    }
}

// --- Transforms ---------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Scale, then turn clockwise, about the anchor point.
    float cosine = 1;
    float sine = 0;
    // An unrotated node skips the trigonometry and keeps exact factors of 1 and 0.
    if (_rotation != 0) {
        const float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosine * _scaleX;
    // The minus sign makes positive degrees turn clockwise with y pointing up: at 90 degrees the
    // point (1, 0) goes to (0, -1).
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored the position means the unscaled node's lower-left corner, so the
    // anchor is added to get the pivot point in the parent.
    const Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // Chooses the translation that puts the anchor exactly on that origin. A 100x100 node at (200,
    // 200), anchored at its centre and scaled by 2, gets 200 - 2 * 50 = 100 on both axes, so it
    // covers 100 to 300.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        // Applied from the inside out: the node's own transform first, then each parent's up to
        // the root. Nothing is cached, so the cost grows with depth.
        t = t.then(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor point instead of the lower-left corner; convertToWorldSpaceAR adds
    // the same offset back.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) {
        logWarning("Node::convertTouchToNodeSpace: no touch");
        return {};
    }
    return convertToNodeSpace(touch->getLocation());
}

// --- Life ---------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added by a hook is entered by addChild. The
    // check on _running below then keeps such a child from entering twice.
    _running = true;
    _transitionFinished = false;
    resume();
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Also set first, so a child added by one of these hooks gets both of its enter hooks from
    // addChild.
    _transitionFinished = true;
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this && child->_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// Announces the exit without changing _running, so timers and actions go on until onExit.
void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Cleared before the children's hooks run, so a child added by one of them isn't entered into
    // a node that is leaving.
    _running = false;
    _transitionFinished = false;
    // Pausing keeps actions and timers, so a covered scene continues where it stopped when it
    // enters again. Dropping them is left to cleanup.
    pause();
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

// Ends actions and timers of the whole subtree for good, running or not. A node removed without it
// can be added elsewhere and resume them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(_children)) {
        child->cleanup();
    }
}

// --- Actions ------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logWarning("Node::runAction: no action to run");
        return nullptr;
    }
    // On a node that isn't running the action is added paused, and the resume in onEnter starts
    // it. The scheduling methods below pass the same flag.
    actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (action && action->getTarget() == this) {
        actionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling ---------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, key, !_running);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, key, !_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(std::move(callback), this, delay, key, !_running);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node; the destructor's unscheduling keeps it from
    // outliving the node.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, !_running);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// Affects this node alone. Children keep running unless they are paused too, which onExit does by
// calling their own exits.
void Node::pause() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    eventDispatcher().pauseEventListenersForTarget(this);
}

// onEnter calls this, so a pause made by hand doesn't survive leaving and entering a scene.
void Node::resume() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    eventDispatcher().resumeEventListenersForTarget(this);
}

// --- Drawing ------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    // Returning here hides the whole subtree, since children are visited from the call below.
    if (!_visible) {
        return;
    }
    visitChildrenAndDraw(renderer, getNodeToParentTransform().then(parentToTarget));
}

void Node::visitChildrenAndDraw(Renderer& renderer, const AffineTransform& transform) {
    // A copy, because a visit that adds or reorders children can rebuild the stored order and
    // invalidate a reference into it.
    const std::vector<Node*> ordered = getChildrenInDrawOrder();
    size_t i = 0;
    // Children with a negative z order go behind the node's own picture: with orders -1, 0 and 2
    // the sequence is -1, the node itself, 0, 2.
    for (; i < ordered.size() && ordered[i]->_localZOrder < 0; ++i) {
        ordered[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < ordered.size(); ++i) {
        ordered[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
