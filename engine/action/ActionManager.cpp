/*
 * Steps the running actions of every node that is not paused, nodes in the order they were added
 * and actions in the order they were started. _targets owns the entries and fixes that order,
 * while _byTarget finds an entry by its node. During an update nothing is erased: a removed action
 * leaves an empty slot, a finished entry is only marked, and compact() sweeps both up afterwards.
 * Removals take the action out, drop the entry if it is idle and only then call stop(), so
 * call-backs made from stop() find the lists already settled.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Compact the target list outside updates once this many entries are gone.
constexpr size_t kCompactThreshold = 64;
} // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Releasing an action can release a node whose destructor calls back
    // into this manager; let it find empty containers.
    auto targets = std::move(_targets);
    // A moved-from vector is only promised to be valid, so clearing makes it surely empty. The
    // entries die with the local `targets` when the destructor's body ends.
    _targets.clear();
    _byTarget.clear();
}

// Gives null for a node without an entry, and so for the null target of a stopped action. Entries
// marked as removed have already left the map and are never found.
ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// `paused` counts only for a new entry; an existing one keeps its state. Each entry has its own
// heap block, so the returned reference survives growth of _targets.
ActionManager::TargetActions& ActionManager::findOrAdd(Node* target, bool paused) {
    if (TargetActions* entry = find(target)) {
        return *entry;
    }
    auto entry = std::make_unique<TargetActions>();
    entry->target = target;
    entry->paused = paused;
    TargetActions& result = *entry;
    _targets.push_back(std::move(entry));
    _byTarget.emplace(target, &result);
    return result;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logWarning("ActionManager: ignoring an action without %s", action ? "a node" : "an action");
        return;
    }
    if (action->getTarget()) {
        logWarning("ActionManager: ignoring an action that is already running");
        return;
    }
    TargetActions& entry = findOrAdd(target, paused);
    // During update 5 the counter is already 5, so the action waits for 6. Added between updates 5
    // and 6 it also gets 6, and is stepped in the very next update.
    entry.actions.push_back({RefPtr<Action>(action), _updateCount + 1, false});
    ++entry.live;
    // Comes last, when the action is fully registered, because starting it may call back into the
    // manager.
    action->startWithTarget(target);
}

// Hands the manager's reference to the caller, which may be the last one. During an update the
// slot stays, so the indexes of running loops still fit; otherwise it is erased and later actions
// move down by one.
RefPtr<Action> ActionManager::takeAt(TargetActions& entry, size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index].action);
    if (_updating) {
        entry.hasGaps = true;
        _needsCompact = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    --entry.live;
    return action;
}

// A paused entry stays even without actions, because it is what remembers the pause. The entry may
// be destroyed in here, so callers must not touch it afterwards.
void ActionManager::dropIfIdle(TargetActions& entry) {
    if (entry.live > 0 || entry.paused || entry.removed) {
        return;
    }
    entry.removed = true;
    _byTarget.erase(entry.target);
    ++_removedTargets;
    _needsCompact = true;
    // Outside updates, sweeping waits for 64 removed entries that make up at least half the list:
    // 64 of 100 are swept, 64 of 200 wait. This spares a full pass over the list for each removal.
    if (!_updating && _removedTargets >= kCompactThreshold && _removedTargets * 2 >= _targets.size()) {
        compact();
    }
}

// The entry is found through the action's own target, so an action that is not running is quietly
// ignored.
void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    TargetActions* entry = find(action->getTarget());
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action.get() == action) {
            RefPtr<Action> taken = takeAt(*entry, i);
            dropIfIdle(*entry);
            taken->stop();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* entry = find(target);
    if (!entry) {
        return;
    }
    std::vector<RefPtr<Action>> taken;
    // Goes backwards because takeAt may erase the slot, which moves only the slots already
    // visited.
    for (size_t i = entry->actions.size(); i-- > 0;) {
        if (entry->actions[i].action) {
            taken.push_back(takeAt(*entry, i));
        }
    }
    dropIfIdle(*entry);
    // Stop in start order.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        (*it)->stop();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    // Searches afresh each time, since stop() may change the list. With the invalid tag the first
    // search returns null and nothing is removed.
    while (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        logWarning("ActionManager: looking up actions by the invalid tag");
        return nullptr;
    }
    const TargetActions* entry = find(target);
    if (!entry) {
        return nullptr;
    }
    for (const Running& running : entry->actions) {
        if (running.action && running.action->getTag() == tag) {
            return running.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* entry = find(target);
    // The list's size would be too high during an update, when it can hold empty slots.
    return entry ? entry->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, entry] : _byTarget) {
        count += entry->live;
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (target) {
        // Adds an entry even for a node without actions, so that actions given to it later wait
        // until it is resumed.
        findOrAdd(target, true).paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* entry = find(target)) {
        entry->paused = false;
        dropIfIdle(*entry);
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetActions* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (_updating) {
        logWarning("ActionManager: update called from inside an update");
        return;
    }
    if (!(dt > 0)) {
        dt = 0; // a negative or NaN delta would corrupt every clock for good
    }
    _updating = true;
    ++_updateCount;
    // Targets added during the update have nothing to step before the next one.
    const size_t count = _targets.size();
    // Goes by index because a step may add targets and move the vector's storage. The list cannot
    // shrink meanwhile, as compact() does nothing during an update.
    for (size_t i = 0; i < count; ++i) {
        TargetActions& entry = *_targets[i];
        if (!entry.removed && !entry.paused) {
            stepTarget(entry, dt);
        }
    }
    // Must come before compact(), which returns at once while the flag is set.
    _updating = false;
    compact();
}

void ActionManager::stepTarget(TargetActions& entry, float dt) {
    // Actions started during this update wait for the next one.
    const size_t count = entry.actions.size();
    // Removal and pause are checked before every action, since the previous step may have caused
    // either.
    for (size_t i = 0; i < count && !entry.removed && !entry.paused; ++i) {
        Running& running = entry.actions[i];
        // The number check is needed besides `count`: a node stepped earlier in this update may
        // have given this one an action before its turn came.
        if (!running.action || running.firstUpdate > _updateCount) {
            continue;
        }
        // The first step of an action starts its clock without counting the frame.
        const float delta = running.started ? dt : 0.0f;
        running.started = true;
        // A reference of its own, so the action outlives a step that removes it.
        RefPtr<Action> action = running.action;
        action->step(delta);
        // The step may have stopped it, or added actions (entry.actions may have moved).
        if (entry.actions[i].action == action.get() && action->isDone()) {
            RefPtr<Action> done = takeAt(entry, i);
            dropIfIdle(entry);
            done->stop();
        }
    }
}

void ActionManager::compact() {
    if (!_needsCompact || _updating) {
        return;
    }
    _needsCompact = false;
    for (auto& entry : _targets) {
        if (entry->hasGaps) {
            std::erase_if(entry->actions, [](const Running& running) { return !running.action; });
            entry->hasGaps = false;
        }
    }
    if (_removedTargets > 0) {
        // Keeps the order of the remaining entries, and with it the order in which nodes are
        // stepped.
        std::erase_if(_targets, [](const std::unique_ptr<TargetActions>& entry) { return entry->removed; });
        _removedTargets = 0;
    }
}

} // namespace engine
