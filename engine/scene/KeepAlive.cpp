/*
 * Collects a reference to the node and each ancestor up the parent chain; a null node holds
 * nothing.
 */
#include "engine/scene/KeepAlive.h"

#include "engine/scene/Node.h"

namespace engine {

KeepAlive::KeepAlive(Node* node) {
    for (Node* held = node; held; held = held->getParent()) {
        _held.emplace_back(held);
    }
}

KeepAlive::~KeepAlive() = default;

} // namespace engine
