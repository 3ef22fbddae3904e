#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action on another node, as a step of this node's actions (a
// sequence on one node that makes a second node blink). The other node is
// kept alive while this action exists.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    TargetedAction(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override { advanceTo(progress); }
    bool isDone() const override { return _finished; }
    void stop() override;

    Node* getForcedTarget() const { return _forcedTarget.get(); }

private:
    RefPtr<Node> _forcedTarget;
    RefPtr<FiniteTimeAction> _inner;
    double _innerElapsed = 0;
    bool _finished = false;
};

} // namespace engine
