/*
 * Routes touches and keys to registered listeners. Each event works from a sorted snapshot and
 * checks every listener again just before its call, since call-backs may change the registrations.
 * The start of a touch is offered around and its claimers are stored; later phases go to those
 * claimers until the touch finishes. A listener removed during a delivery is unmarked at once, but
 * its entry stays in the list until the outermost delivery ends.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeepAlive.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Position of every node of the running scene in drawing order.
using DrawIndex = std::unordered_map<const Node*, size_t>;

// Numbers a subtree in painting order: children with a negative local z, then the node, then the
// other children. The first loop stops at the first child that is not negative, so it relies on
// the children arriving sorted by z. With two leaf children at z -1 and 2 and an empty index, the
// numbers are 0 for the first child, 1 for the node and 2 for the second child.
void indexInDrawOrder(const Node* node, DrawIndex& index) {
    const std::vector<Node*>& children = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        indexInDrawOrder(children[i], index);
    }
    index.emplace(node, index.size());
    for (; i < children.size(); ++i) {
        indexInDrawOrder(children[i], index);
    }
}

// A node counts as belonging to itself, so the recursive calls below include the target's own
// listeners.
bool belongsTo(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

EventDispatcher::EventDispatcher() = default;

// Other references may keep a listener alive beyond the dispatcher. Clearing these fields lets it
// be registered again and leaves it no stale node pointer.
EventDispatcher::~EventDispatcher() {
    for (auto& listener : _listeners) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logWarning("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->_registered) {
        logWarning("EventDispatcher: the listener is already registered");
        return;
    }
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A node that is already paused will not be paused again for the new listener's sake, so the
    // listener takes over the present state here.
    listener->_paused = Director::getInstance()->getScheduler()->isTargetPaused(node);
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        logWarning("EventDispatcher: no listener to add");
        return;
    }
    if (listener->_registered) {
        logWarning("EventDispatcher: the listener is already registered");
        return;
    }
    listener->_registered = true;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    _listeners.emplace_back(listener);
}

// Takes a listener out of service but leaves its entry in _listeners for compactIfIdle(). Dropping
// it from _claimedBy ends its share in the current touch; a delivery under way walks its own copy
// of the claimers and is not disturbed by the erase.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    std::erase_if(_claimedBy,
                  [listener](const RefPtr<EventListener>& claimer) { return claimer.get() == listener; });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) {
        return;
    }
    // Holds the listener until the function returns, so that its destructor, and those of whatever
    // its call-backs captured, cannot run while the lists are being changed.
    RefPtr<EventListener> keep(listener);
    unregister(listener);
    compactIfIdle();
}

// The recursive form follows parent links from each listener's node. These pointers are not
// retained, so a node's listeners have to be removed before the node is destroyed.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    std::vector<RefPtr<EventListener>> removed;
    for (auto& listener : _listeners) {
        Node* owner = listener->_node;
        if (owner && (owner == node || (recursive && belongsTo(owner, node)))) {
            removed.push_back(listener);
        }
    }
    for (auto& listener : removed) {
        unregister(listener.get());
    }
    compactIfIdle();
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> removed = _listeners;
    for (auto& listener : removed) {
        unregister(listener.get());
    }
    compactIfIdle();
}

// The pause mark is separate from the enabled flag, so resuming does not switch on a listener that
// setEnabled(false) turned off. A pause made inside a call-back already affects the listeners
// still waiting in that delivery.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : _listeners) {
        Node* owner = listener->_node;
        if (owner && (owner == node || (recursive && belongsTo(owner, node)))) {
            listener->_paused = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : _listeners) {
        Node* owner = listener->_node;
        if (owner && (owner == node || (recursive && belongsTo(owner, node)))) {
            listener->_paused = false;
        }
    }
}

bool EventDispatcher::hasEventListenersForTarget(const Node* node) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [node](const RefPtr<EventListener>& listener) {
        return listener->_registered && listener->_node == node;
    });
}

// Goes by the registered mark and not by the list size, as removed entries may linger during a
// delivery.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                             [](const RefPtr<EventListener>& l) { return l->_registered; }));
}

// Sweeps out unregistered entries once no delivery is running. If a key is dispatched from inside
// a touch call-back, _dispatching goes from 1 to 2 and back to 1, so the key's exit leaves the
// entries and the touch's exit, at 0, erases them.
void EventDispatcher::compactIfIdle() {
    if (_dispatching == 0) {
        std::erase_if(_listeners,
                      [](const RefPtr<EventListener>& listener) { return !listener->_registered; });
    }
}

void EventDispatcher::setEnabled(bool enabled) {
    if (!enabled && _activeTouch) {
        // The claimers learn that their touch is over.
        if (!_dispatchingTouch) {
            deliverTouch(TouchPhase::Cancelled);
        }
        finishTouch();
    }
    _enabled = enabled;
}

bool EventDispatcher::canReceive(const EventListener& listener) {
    if (!listener._registered || !listener._enabled || listener._paused) {
        return false;
    }
    return !listener._node || listener._node->isRunning();
}

// Fixed priorities -5, 3 and 0 with nodes at draw positions 4 and 9 give the order -5, node 9,
// node 4, 0, 3. The stable sorts keep registration order among equals, such as two listeners on
// one node. The returned references keep listeners alive through the walk even if a call-back
// removes them.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> before;
    std::vector<std::pair<size_t, RefPtr<EventListener>>> sceneGraph;
    std::vector<RefPtr<EventListener>> after;
    DrawIndex drawIndex;
    bool indexed = false;
    for (const auto& listener : _listeners) {
        if (listener->_kind != kind || !canReceive(*listener)) {
            continue;
        }
        if (!listener->_node) {
            (listener->_fixedPriority < 0 ? before : after).push_back(listener);
            continue;
        }
        // Indexing visits the whole scene, so it is done at most once per call and only when a
        // listener with a node turns up.
        if (!indexed) {
            if (const Scene* scene = Director::getInstance()->getRunningScene()) {
                indexInDrawOrder(scene, drawIndex);
            }
            indexed = true;
        }
        auto found = drawIndex.find(listener->_node);
        // A node missing from the index is outside the running scene, or there is no such scene,
        // and its listener is left out.
        if (found != drawIndex.end()) {
            sceneGraph.emplace_back(found->second, listener);
        }
    }
    const auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // The top-most node (drawn last) comes first.
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RefPtr<EventListener>> ordered = std::move(before);
    ordered.reserve(ordered.size() + sceneGraph.size() + after.size());
    for (auto& [index, listener] : sceneGraph) {
        ordered.push_back(std::move(listener));
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& designPoint, int touchId) {
    if (!_enabled) {
        return;
    }
    if (_dispatchingTouch) {
        logWarning("EventDispatcher: ignoring a touch dispatched from inside a touch call-back");
        return;
    }
    if (phase == TouchPhase::Began) {
        if (_activeTouch && _activeTouch->getId() != touchId) {
            return; // one finger at a time
        }
        if (_activeTouch) {
            // A second start of the same finger: the first never ended.
            deliverTouch(TouchPhase::Cancelled);
            finishTouch();
        }
        // The touch is created with a count of 1 and the handle raises it to 2; the release brings
        // it back to 1, so clearing the handle can free it.
        _activeTouch = RefPtr<Touch>(new Touch(touchId, designPoint));
        _activeTouch->release(); // owned by the RefPtr alone
        deliverTouch(TouchPhase::Began);
        return;
    }
    // Without a matching start there are no claimers to serve, for instance when disabling the
    // dispatcher has already finished this touch.
    if (!_activeTouch || _activeTouch->getId() != touchId) {
        return;
    }
    _activeTouch->moveTo(designPoint);
    deliverTouch(phase);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        finishTouch();
    }
}

void EventDispatcher::deliverTouch(TouchPhase phase) {
    // A call-back may disable the dispatcher, which clears _activeTouch; this reference keeps the
    // touch valid until the delivery is over.
    RefPtr<Touch> touch = _activeTouch;
    ++_dispatching;
    _dispatchingTouch = true;
    Event event(Event::Type::Touch);
    if (phase == TouchPhase::Began) {
        offerNewTouch(*touch, event);
    } else {
        deliverToClaimers(phase, *touch, event);
    }
    _dispatchingTouch = false;
    --_dispatching;
    compactIfIdle();
}

void EventDispatcher::offerNewTouch(Touch& touch, Event& event) {
    _claimedBy.clear();
    for (const auto& listener : listenersInOrder(EventListener::Kind::TouchOneByOne)) {
        if (!canReceive(*listener)) {
            continue; // removed or paused by an earlier call-back
        }
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
        event.setCurrentTarget(touchListener._node);
        const KeepAlive hold(touchListener._node);
        const bool claimed = touchListener.onTouchBegan && touchListener.onTouchBegan(&touch, &event);
        // A listener can remove itself in its own call-back and still return true. Storing it then
        // would put it back among the claimers after unregister() had taken it out.
        if (claimed && touchListener._registered) {
            _claimedBy.push_back(listener);
            // Swallowing counts only together with a claim: a swallowing listener that returns
            // false lets the touch go on to the next one.
            if (touchListener.isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
}

// Stopping the event ends only this phase's round; the claimers after it still get the next phase.
// A paused claimer is skipped but not dropped, so it receives later phases once resumed.
void EventDispatcher::deliverToClaimers(TouchPhase phase, Touch& touch, Event& event) {
    const std::vector<RefPtr<EventListener>> claimers = _claimedBy;
    for (const auto& listener : claimers) {
        if (!canReceive(*listener)) {
            continue;
        }
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
        event.setCurrentTarget(touchListener._node);
        const auto& callback = phase == TouchPhase::Moved   ? touchListener.onTouchMoved
                               : phase == TouchPhase::Ended ? touchListener.onTouchEnded
                                                            : touchListener.onTouchCancelled;
        if (callback) {
            auto call = callback; // the call may replace the listener's call-backs
            const KeepAlive hold(touchListener._node);
            call(&touch, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::finishTouch() {
    _activeTouch = nullptr;
    _claimedBy.clear();
}

// Keys leave no claim behind: a release is offered from the top again and may reach a different
// listener than the press did. Unlike touches, keys may be dispatched from inside any call-back,
// each with its own Event and snapshot.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!_enabled) {
        return;
    }
    ++_dispatching;
    Event event(Event::Type::Keyboard);
    for (const auto& listener : listenersInOrder(EventListener::Kind::Keyboard)) {
        if (!canReceive(*listener)) {
            continue;
        }
        auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
        event.setCurrentTarget(keyboard._node);
        auto call = pressed ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        if (call) {
            const KeepAlive hold(keyboard._node);
            call(code, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    --_dispatching;
    compactIfIdle();
}

} // namespace engine
