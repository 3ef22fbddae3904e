#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// A node of the scene tree. It owns its children (retained), and through the
// director its actions, timers and event listeners; removing it with clean-up
// stops all of those for its whole subtree.
//
// Coordinates: origin bottom-left, y up, positions in the parent's space,
// rotation in degrees clockwise, anchor point in content-size fractions.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Tree -------------------------------------------------------------
    virtual void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    // First direct child with the tag / name, in the order of addition.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the subtree (children in the order of addition).
    Node* findDescendantByName(const std::string& name) const;
    // Children in the order they were added (drawing order is separate).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Children sorted for drawing: by local z-order, ties in order of arrival.
    const std::vector<Node*>& getChildrenInDrawOrder() const;

    // --- Geometry ---------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    // Negative scale mirrors the node and its children.
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The getters are virtual so that a subclass can report other values to
    // game code; the engine's transforms always use the stored fields.
    virtual float getScale() const { return _scaleX; }
    virtual float getScaleX() const { return _scaleX; }
    virtual float getScaleY() const { return _scaleY; }

    // Degrees, positive turns clockwise.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return _rotation; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // When set, the position places the node's lower-left corner (layers);
    // scale and rotation still pivot about the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Axis-aligned box of the content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- Identity and user slots -----------------------------------------
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setHomeText(const std::string& text) { _homeText = text; }
    const std::string& getHomeText() const { return _homeText; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // --- Look -------------------------------------------------------------
    // Hidden nodes are not drawn but keep running their actions and timers.
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times the parent's displayed opacity when the parent
    // cascades; otherwise the own opacity.
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // Recomputes the displayed values from the parent's displayed values
    // (opaque white when the parent does not cascade) and passes them on.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Transforms -------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- Life -------------------------------------------------------------
    // Subclasses that override these call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- Actions (run by the director's action manager) -------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduling (run by the director's scheduler) ---------------------
    // A repeating timer; interval 0 fires every frame, never more than once
    // per frame. Scheduling an existing key changes its interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key);
    // Fires repeat + 1 times: after `delay`, then every `interval` seconds.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Fires once after `delay` (0: the next frame); a key still pending adds
    // nothing and keeps its due time.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers, one-shots and the per-frame update.
    void unscheduleAllCallbacks();

    // Pauses this node's actions, timers and event listeners; not its
    // children. Entering the running scene resumes, leaving it pauses.
    virtual void pause();
    virtual void resume();

    // --- Drawing ----------------------------------------------------------
    // transform = getNodeToParentTransform().then(parentToTarget); nothing
    // when hidden; negative-z children, then draw(), then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToTarget);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToTarget);

protected:
    Node();

    // Two-phase creation for subclasses: init() the new object and hand it to
    // the autorelease pool, or delete it and give null when init() fails.
    template <typename T> static T* initAndAutorelease(T* object) {
        if (!object->init()) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }

    // Visits the children with z below 0, calls draw, then the others.
    void visitChildrenAndDraw(Renderer& renderer, const AffineTransform& transform);

private:
    void detachChild(Node* child, bool cleanup);
    void markDrawOrderDirty() { _drawOrderDirty = true; }
    uint8_t opacityFromParent() const;
    Color3B colorFromParent() const;

    // What actions change every frame comes first, to share a cache line.
    Vec2 _position;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacityEnabled = false;
    Color3B _color;
    Color3B _displayedColor;
    bool _cascadeColorEnabled = false;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    mutable std::vector<Node*> _drawOrder;
    mutable bool _drawOrderDirty = false;

    int _localZOrder = 0;
    int _tag = kInvalidTag;
    std::string _name;
    std::string _homeText;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    bool _running = false;
    bool _transitionFinished = false;
};

} // namespace engine
