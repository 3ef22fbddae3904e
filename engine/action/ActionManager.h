#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Actions of one node are stepped in the
// order they were started; an action started during a frame's update is
// first stepped in the next update. The manager keeps its actions alive but
// not their nodes: a node removes its actions when it is cleaned up or dies.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // `paused` applies when the node has no actions here yet; a node paused
    // before stays paused, one with running actions keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Stops the first action of the node (in start order) with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions started and not yet done or stopped, paused ones included.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action; // empty once removed during an update
        uint64_t firstUpdate = 0;
        bool started = false;
    };
    struct TargetActions {
        Node* target = nullptr;
        std::vector<Running> actions;
        size_t live = 0;
        bool paused = false;
        bool removed = false;
        bool hasGaps = false;
    };

    TargetActions* find(const Node* target) const;
    TargetActions& findOrAdd(Node* target, bool paused);
    void stepTarget(TargetActions& entry, float dt);
    RefPtr<Action> takeAt(TargetActions& entry, size_t index);
    void dropIfIdle(TargetActions& entry);
    void compact();

    std::unordered_map<const Node*, TargetActions*> _byTarget;
    std::vector<std::unique_ptr<TargetActions>> _targets; // order of first use
    size_t _removedTargets = 0;
    uint64_t _updateCount = 0;
    bool _updating = false;
    bool _needsCompact = false;
};

} // namespace engine
