#pragma once

#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Holds a node and every ancestor while it lives. Dispatch holds the node
// a handler belongs to, so a handler that removes its own screen (and with
// it the last reference) still returns into live objects; they are freed
// after it.
class KeepAlive {
public:
    explicit KeepAlive(Node* node);
    ~KeepAlive();
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    std::vector<RefPtr<Node>> _held;
};

} // namespace engine
