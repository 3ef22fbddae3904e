#pragma once

#include <functional>

#include "engine/event/EventListener.h"

namespace engine {

class Event;
class Touch;

// Gets touches one by one. A listener that returns true from onTouchBegan
// claims the touch and receives its moves and its end or cancel; one that
// does not claim gets nothing more of that touch. A claiming listener that
// swallows keeps the touch from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    bool _swallowTouches = false;
};

} // namespace engine
