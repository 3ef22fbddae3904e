#pragma once

namespace engine {

class FiniteTimeAction;

// Frame deltas are floats that do not add up to round durations exactly
// (27 frames of 1/60 s fall a hair short of 0.45 s); an action counts as done
// when its time is this close to its duration.
double timeTolerance(double duration);

// Steps a child of a composite action by up to `budget` seconds, where
// `childElapsed` is the child's own time so far. Returns true when the child
// reached its end; `budget` is left with the time the child did not use.
bool stepChild(FiniteTimeAction& child, double& childElapsed, double& budget);

// From `from` at 0 to `to` at 1, exactly at both ends.
inline float blend(float from, float to, float progress) {
    return from * (1 - progress) + to * progress;
}

} // namespace engine
