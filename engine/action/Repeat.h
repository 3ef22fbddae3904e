#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action `times` times in a row; each round restarts it from the
// node's state at that moment. Time left over at the end of a round goes to
// the next one, so a long frame may finish several rounds.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override { advanceTo(progress); }
    bool isDone() const override { return _roundsDone >= _times; }
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _roundsDone = 0;
    double _innerElapsed = 0;
};

} // namespace engine
