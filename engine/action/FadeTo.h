#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

// Changes the node's opacity from what it is when the fade starts to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), _end(opacity) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    uint8_t _end;
    uint8_t _start = 255;
};

} // namespace engine
