/*
 * Inverts the target's present visibility on each update, so a second update undoes the first.
 */
#include "engine/action/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    return createObject<ToggleVisibility>();
}

void ToggleVisibility::update(float) {
    _target->setVisible(!_target->isVisible());
}

} // namespace engine
