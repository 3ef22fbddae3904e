/*
 * Sets the stored position in one update, ignoring progress and where the node was.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(Vec2 position) {
    return createObject<Place>(position);
}

void Place::update(float) {
    _target->setPosition(_position);
}

} // namespace engine
