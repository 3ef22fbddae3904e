#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createObject<RemoveSelf>(cleanup);
}

void RemoveSelf::update(float) {
    // The node may be destroyed by this call; nothing touches it afterwards.
    _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace engine
