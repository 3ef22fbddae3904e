/*
 * Sets up a window-sized node that pivots about its centre and manages an optional keyboard
 * listener. The listener's presence is the enabled state, so enabling twice adds no second one.
 */
#include "engine/scene/Layer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return initAndAutorelease(new Layer());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // The size is read once; a later change of design resolution doesn't resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    // The listener's callbacks capture this layer as a raw pointer, so it must leave the
    // dispatcher before the layer is gone.
    setKeyboardEnabled(false);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) {
        return;
    }
    EventDispatcher& dispatcher = *Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher.removeEventListener(_keyboardListener.get());
        _keyboardListener.reset();
        return;
    }
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyPressed = [this](KeyCode code, Event* event) { onKeyPressed(code, event); };
    _keyboardListener->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(_keyboardListener.get(), this);
}

void Layer::onKeyPressed(KeyCode, Event*) {}

void Layer::onKeyReleased(KeyCode, Event*) {}

} // namespace engine
