#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"
#include "engine/event/Touch.h"

namespace engine {

class Event;
class Node;

// Delivers touches and keys to listeners in priority order:
// fixed priorities below 0 (lowest first), then scene-graph listeners from
// the top-most node down (reverse drawing order) whose node is in the
// running scene and not paused, then fixed priorities 0 and above.
// Listeners may be added or removed while an event is delivered: a removed
// listener gets nothing more; an added one takes part from the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    // Used by Node::pause / resume: the node's own listeners only.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListenersForTarget(const Node* node) const;
    size_t getListenerCount() const;

    // While disabled (e.g. during a scene transition) events are dropped.
    // Disabling cancels the touch in progress.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // A touch at a design point. One finger at a time: touches with another
    // id while one is down are ignored.
    void dispatchTouch(TouchPhase phase, const Vec2& designPoint, int touchId = 0);
    void dispatchKey(KeyCode code, bool pressed);

    // The finger currently down, or null.
    const Touch* getActiveTouch() const { return _activeTouch.get(); }

private:
    static bool canReceive(const EventListener& listener);
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Kind kind) const;
    void deliverTouch(TouchPhase phase);
    // Began: the listeners in priority order until one swallows it.
    void offerNewTouch(Touch& touch, Event& event);
    void deliverToClaimers(TouchPhase phase, Touch& touch, Event& event);
    void finishTouch();
    void compactIfIdle();
    void unregister(EventListener* listener);

    std::vector<RefPtr<EventListener>> _listeners; // order of registration
    RefPtr<Touch> _activeTouch;
    std::vector<RefPtr<EventListener>> _claimedBy; // claimers of the active touch, in delivery order
    int _dispatching = 0;
    bool _dispatchingTouch = false;
    bool _enabled = true;
};

} // namespace engine
