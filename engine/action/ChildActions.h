#pragma once

#include <vector>

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// The non-null actions of a list, retained.
std::vector<RefPtr<FiniteTimeAction>> retainActions(const std::vector<FiniteTimeAction*>& actions);

} // namespace engine
