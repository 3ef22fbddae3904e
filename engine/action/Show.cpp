/*
 * Makes the target visible on update, whatever the progress value.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createObject<Show>();
}

void Show::update(float) {
    _target->setVisible(true);
}

} // namespace engine
