#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action with its progress reshaped by an easing curve. The curve
// maps 0 to 0 and 1 to 1 and may overshoot in between.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return _inner.get(); }
    virtual float ease(float progress) const = 0;

protected:
    explicit ActionEase(ActionInterval* action) : ActionInterval(action->getDuration()), _inner(action) {}

private:
    RefPtr<ActionInterval> _inner;
};

} // namespace engine
