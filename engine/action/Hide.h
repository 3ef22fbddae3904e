#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes the node invisible (its actions keep running).
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float progress) override;
};

} // namespace engine
