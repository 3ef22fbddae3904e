/*
 * Turns a list of raw action pointers into owning ones in the same order; the result is shorter
 * when nulls are skipped.
 */
#include "engine/action/ChildActions.h"

namespace engine {

std::vector<RefPtr<FiniteTimeAction>> retainActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        }
    }
    return kept;
}

} // namespace engine
