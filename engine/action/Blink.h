#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Blinks the node `times` times over its duration: each blink is hidden for
// its first half and shown for its second. When the blink ends or is
// stopped the node gets back the visibility it had when the blink started.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);

    Blink(float duration, unsigned times) : ActionInterval(duration), _times(times) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    unsigned _times;
    bool _wasVisible = true;
};

} // namespace engine
