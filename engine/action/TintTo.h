#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Changes the node's colour from its current one to the given colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo(float duration, Color3B color) : ActionInterval(duration), _end(color) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Color3B _end;
    Color3B _start;
};

} // namespace engine
