#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps every
// running action once per frame with the frame's delta; the first step after
// an action is started gets 0 s, so its clock starts at that frame.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    bool init() { return true; }

    // Binds the action to its node and resets it to its beginning.
    virtual void startWithTarget(Node* target);
    // Advances the action by dt seconds of its own time.
    virtual void step(float dt) = 0;
    // Applies the state at `progress` (0 = start, 1 = end; easings may go past).
    virtual void update(float progress);
    virtual bool isDone() const = 0;
    // Ends the action early or after it is done; it lets go of its node.
    virtual void stop();

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Composite actions run children that may stop or restart the whole
    // action (a call-back that stops its node's actions); they check this
    // after every child step.
    uint32_t currentRun() const { return _runCount; }
    bool interrupted(uint32_t run) const { return !_target || run != _runCount; }

    Node* _target = nullptr;

private:
    int _tag = kInvalidTag;
    uint32_t _runCount = 0;
};

} // namespace engine
