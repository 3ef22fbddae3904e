#pragma once

#include <functional>

#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"

namespace engine {

class Event;

// Key presses and releases, served top-most first; event->stopPropagation()
// marks the key handled so no listener behind this one receives it.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

} // namespace engine
