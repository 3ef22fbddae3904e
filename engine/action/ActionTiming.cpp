/*
 * Shares a composite action's frame time among its children, counting a child as finished slightly
 * early so that float error cannot cost it an extra frame.
 */
#include "engine/action/ActionTiming.h"

#include <algorithm>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

double timeTolerance(double duration) {
    return 1e-5 + duration * 1e-6;
}

bool stepChild(FiniteTimeAction& child, double& childElapsed, double& budget) {
    const double duration = child.getDuration();
    const double needed = std::max(0.0, duration - childElapsed);
    // With 0.0166 s of budget and 0.016605 s needed, the child finishes and gets the full 0.016605
    // s.
    const bool finishes = budget + timeTolerance(duration) >= needed;
    // The child's own clock adds exactly the floats it is given.
    const float slice = static_cast<float>(finishes ? needed : budget);
    childElapsed += slice;
    // A finishing slice can exceed the budget by the tolerance, so the remainder is floored at
    // zero.
    budget = finishes ? std::max(0.0, budget - slice) : 0.0;
    child.step(slice);
    return finishes;
}

} // namespace engine
