#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;

// A window-sized container. Its position is its lower-left corner while
// scale and rotation pivot about its anchor point (the centre by default).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // A keyboard listener of this layer that calls onKeyPressed and
    // onKeyReleased; it receives keys while the layer is in the running
    // scene and not paused.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return static_cast<bool>(_keyboardListener); }
    virtual void onKeyPressed(KeyCode code, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

protected:
    Layer() = default;

private:
    RefPtr<EventListenerKeyboard> _keyboardListener;
};

} // namespace engine
