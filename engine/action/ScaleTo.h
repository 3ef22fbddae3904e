#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales the node from its current scale to the given one, per axis.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float _startX = 1;
    float _startY = 1;
    float _endX;
    float _endY;
};

} // namespace engine
