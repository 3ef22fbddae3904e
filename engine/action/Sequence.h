#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its actions one after another; each starts when the one before ends,
// with the rest of the frame's time, so a long frame runs every step that
// falls inside it, in order. Missing (null) actions are left out.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    requires(std::convertible_to<Actions, FiniteTimeAction*>&&...) static Sequence* create(
        Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override { advanceTo(progress); }
    bool isDone() const override { return _current >= _actions.size(); }
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    size_t _current = 0;
    // _actions[_current] once started, kept here so that a frame does not
    // read the list (one memory access less per running sequence).
    FiniteTimeAction* _currentAction = nullptr;
    bool _currentStarted = false;
    double _currentElapsed = 0;
};

} // namespace engine
