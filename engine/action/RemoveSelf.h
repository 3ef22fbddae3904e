#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Takes the node out of its parent, by default with clean-up (which stops
// the node's actions, this one included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}

    void update(float progress) override;

private:
    bool _cleanup;
};

} // namespace engine
