/*
 * Runs the stored function, if there is one, when the action is updated.
 */
#include "engine/action/CallFunc.h"

#include "engine/scene/KeepAlive.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}

void CallFunc::update(float) {
    if (_function) {
        // The function may drop the last reference to the node or this action, so both are held
        // until it returns.
        const KeepAlive hold(getTarget());
        const RefPtr<CallFunc> self(this);
        _function();
    }
}

} // namespace engine
