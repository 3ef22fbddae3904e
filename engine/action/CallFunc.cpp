#include "engine/action/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}

void CallFunc::update(float) {
    if (_function) {
        _function();
    }
}

} // namespace engine
