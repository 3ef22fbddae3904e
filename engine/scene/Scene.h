#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen's tree. Its content size is the window size; its
// position is its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
