/*
 * Allocates boxes that need no init() and leaves their first reference to the autorelease pool, so
 * keepers must retain them.
 */
#include "engine/base/Value.h"

namespace engine {

BoxedString* BoxedString::create(std::string value) {
    auto* boxed = new BoxedString(std::move(value));
    boxed->autorelease();
    return boxed;
}

BoxedInt* BoxedInt::create(int value) {
    auto* boxed = new BoxedInt(value);
    boxed->autorelease();
    return boxed;
}

} // namespace engine
