#pragma once

namespace engine {

class Node;

// Passed with every touch and key call-back. stopPropagation() marks the
// event handled: no listener after the current one receives it.
class Event {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for fixed priorities).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
