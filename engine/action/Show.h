#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float progress) override;
};

} // namespace engine
