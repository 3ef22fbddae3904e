#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

// Calls a function when its turn comes. Stopping the node's actions (or
// cleaning the node up) before then means it is never called.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}

    void update(float progress) override;

private:
    std::function<void()> _function;
};

} // namespace engine
