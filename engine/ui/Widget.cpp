/*
 * Gives a scene node touch handling, an enabled state and cloning. Enabling touch registers a
 * listener that leads into the onTouch methods; a claimed touch sets _touchActive, and its later
 * events pass through keepsTouch, which drops the touch silently once the widget is no longer
 * reachable. Disabling, hiding or making the widget untouchable clears the same flag at once.
 * clone builds an instance of the same kind, copies the common and then the kind's own properties,
 * and repeats this for the widget children.
 */
#include "engine/ui/Widget.h"

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

namespace engine::ui {

Widget* Widget::create() {
    return createObject<Widget>();
}

bool Widget::init() {
    return Node::init();
}

void Widget::setTouchEnabled(bool enabled) {
    // Keeps a second enable from registering a second listener for the same widget.
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        abortTouch();
        if (_touchListener) {
            dispatcher->removeEventListener(_touchListener.get());
            _touchListener.reset();
        }
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::setEnabled(bool enabled) {
    if (!enabled) {
        abortTouch();
    }
    _enabled = enabled;
}

void Widget::setVisible(bool visible) {
    if (!visible) {
        abortTouch();
    }
    Node::setVisible(visible);
}

// Brings the point into node space, which undoes rotation and scale here and above and leaves a
// plain rectangle check.
bool Widget::hitTest(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false; // flattened to nothing (scale 0 here or above): nothing to hit
    }
    return containsNodePoint(toWorld.inverted().apply(worldPoint));
}

// All four edges count as inside, so a widget of zero size is still hit exactly at its origin.
bool Widget::containsNodePoint(const Vec2& local) const {
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Over the widget as it is now, or as it was when the touch began, so that a
// press animation shrinking the widget does not turn a tap into a cancel.
bool Widget::isReleasedOver(const Vec2& worldPoint) const {
    // For a button 100 wide that a press scales to 0.9 about its centre, a release 2 inside its
    // old edge misses hitTest but passes the second check, which uses the transform saved when the
    // touch began.
    return hitTest(worldPoint) || containsNodePoint(_touchBeganWorldToNode.apply(worldPoint));
}

bool Widget::isReachable() const {
    if (!_enabled) {
        return false;
    }
    // The walk starts at this widget. Visibility is asked of each node on the way up, the enabled
    // state only of those that are widgets.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->_enabled) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    if (!_touchEnabled || !isReachable() || !hitTest(touch->getLocation())) {
        return false;
    }
    // The callback may drop the last reference to this widget; the local one keeps it alive until
    // the method returns.
    RefPtr<Widget> keepAlive(this);
    // The touch state is written before send, so the callback can read the positions, and an abort
    // it causes is not overwritten afterwards.
    _touchActive = true;
    _touchBeganPosition = touch->getLocation();
    _touchMovePosition = _touchBeganPosition;
    _touchBeganWorldToNode = getWorldToNodeTransform();
    _highlighted = true;
    send(TouchEventType::Began);
    // The touch stays this widget's even when the callback made it
    // untouchable (its listener is then gone and would not swallow).
    event->stopPropagation();
    return true;
}

// False (and the touch over for this widget) once the widget or an ancestor
// was hidden or disabled since the touch began.
bool Widget::keepsTouch() {
    // Hiding or disabling an ancestor does not call into this widget, so the change is noticed
    // here, at the touch's next event.
    if (_touchActive && !isReachable()) {
        abortTouch();
    }
    return _touchActive;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!keepsTouch()) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget turns the highlight off and sliding back turns it on, while the touch
    // stays claimed.
    _highlighted = hitTest(_touchMovePosition);
    send(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    // The release point decides only the type of event; finishTouch still sends nothing if the
    // touch was aborted earlier.
    finishTouch(touch,
                isReleasedOver(touch->getLocation()) ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    finishTouch(touch, TouchEventType::Canceled);
}

void Widget::finishTouch(Touch* touch, TouchEventType type) {
    if (!keepsTouch()) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    // Cleared before the callback, so that code called from it finds the touch already over.
    _touchActive = false;
    _touchEndPosition = touch->getLocation();
    _highlighted = false;
    send(type);
}

// The touch in progress ends here for this widget, without further events.
void Widget::abortTouch() {
    _touchActive = false;
    _highlighted = false;
}

void Widget::send(TouchEventType type) {
    if (_touchCallback) {
        TouchCallback callback = _touchCallback; // the callback may replace itself
        callback(this, type);
    }
}

// A derived kind that does not override this is cloned into a plain Widget.
Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setContentSize(model->getContentSize());
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->Node::getRotation());
    setLocalZOrder(model->getLocalZOrder());
    setVisible(model->isVisible());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setHomeText(model->getHomeText());
    _enabled = model->_enabled;
    _bright = model->_bright;
    _touchCallback = model->_touchCallback;
    // Goes through the setter, unlike the fields above, because the copy needs a listener of its
    // own, bound to itself.
    setTouchEnabled(model->_touchEnabled);
    // Comes last, so that a kind's own copying finds the common properties, size included, in
    // place.
    copySpecialProperties(model);
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) {
        return nullptr;
    }
    copy->copyProperties(this);
    // Only direct widget children are followed: a widget below a plain node is left out together
    // with that node.
    for (Node* child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* childCopy = widget->clone()) {
                copy->addChild(childCopy, childCopy->getLocalZOrder(), childCopy->getTag());
            }
        }
    }
    return copy;
}

} // namespace engine::ui
