#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

// Multiplies the node's current scale by the given factors over its duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1, 1), _factorX(factorX), _factorY(factorY) {}

    void startWithTarget(Node* target) override;

private:
    float _factorX;
    float _factorY;
};

} // namespace engine
