#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of touch and keyboard listeners. The dispatcher keeps its listeners
// alive (retained) until they are removed; it never keeps their node alive.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return _kind; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Set by the dispatcher.
    bool isRegistered() const { return _registered; }
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isPaused() const { return _paused; }

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}

private:
    friend class EventDispatcher;

    Kind _kind;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

} // namespace engine
