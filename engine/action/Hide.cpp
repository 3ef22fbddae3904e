/*
 * Hides the node in a single update, whatever the progress.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::update(float) {
    _target->setVisible(false);
}

} // namespace engine
