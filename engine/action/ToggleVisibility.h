#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Flips the node between visible and invisible.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float progress) override;
};

} // namespace engine
