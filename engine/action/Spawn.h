#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its actions together, all starting at once; it ends with the longest.
// Missing (null) actions are left out.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    requires(std::convertible_to<Actions, FiniteTimeAction*>&&...) static Spawn* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override { advanceTo(progress); }
    bool isDone() const override { return _finished == _actions.size(); }
    void stop() override;

private:
    struct Child {
        RefPtr<FiniteTimeAction> action;
        double elapsed = 0;
        bool running = false;
    };

    std::vector<Child> _actions;
    size_t _finished = 0;
};

} // namespace engine
