/*
 * Runs per-frame updates and keyed timers, and drains a queue of functions meant for the main
 * thread. The task list owns the tasks and sets the running order; the target map points into it
 * and holds one pause flag per target. Removal marks a task and unlinks it from its target, and
 * compact() frees it once no update is running, so update() can walk the list by index while
 * call-backs schedule or unschedule.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Frame deltas are floats; a timer due within this much has arrived.
constexpr double kDueSlack = 1e-6;
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::Task* Scheduler::findTask(const Ref* target, const std::string& key, bool isUpdate) {
    auto state = _targets.find(target);
    if (state == _targets.end()) {
        return nullptr;
    }
    for (Task* task : state->second.tasks) {
        if (task->isUpdate == isUpdate && task->key == key) {
            return task;
        }
    }
    return nullptr;
}

const Scheduler::Task* Scheduler::findTask(const Ref* target, const std::string& key, bool isUpdate) const {
    return const_cast<Scheduler*>(this)->findTask(target, key, isUpdate);
}

// The paused argument counts only when the target has no entry yet; otherwise the entry's own flag
// holds, so a target paused earlier keeps its new tasks waiting.
void Scheduler::addTask(Task task, bool paused) {
    auto [state, added] = _targets.try_emplace(task.target);
    if (added) {
        state->second.paused = paused;
    }
    // A task added during frame 7 gets 8 and sits out the rest of frame 7.
    task.firstFrame = _frame + 1;
    _tasks.push_back(std::make_unique<Task>(std::move(task)));
    state->second.tasks.push_back(_tasks.back().get());
}

void Scheduler::removeTask(Task& task) {
    if (task.removed) {
        return;
    }
    task.removed = true;
    task.callback = nullptr;
    _needsCompact = true;
    auto state = _targets.find(task.target);
    if (state == _targets.end()) {
        return;
    }
    std::erase(state->second.tasks, &task);
    // An entry lives only while it has tasks or is paused; erasing a paused one would lose the
    // flag.
    if (state->second.tasks.empty() && !state->second.paused) {
        _targets.erase(state);
    }
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool paused) {
    if (!callback || !target || key.empty()) {
        logWarning("Scheduler::schedule: a timer needs a call-back, a target and a key");
        return;
    }
    // For a known key only the interval changes: the new call-back, repeat count and delay are
    // dropped, and time already elapsed still counts.
    if (Task* existing = findTask(target, key, false)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Task task;
    task.callback = std::move(callback);
    task.target = target;
    task.key = key;
    task.interval = std::max(0.0f, interval);
    task.delay = std::max(0.0f, delay);
    task.repeat = repeat;
    task.delayDone = task.delay <= 0;
    addTask(std::move(task), paused);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, const std::string& key,
                         bool paused) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, key, paused);
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key,
                             bool paused) {
    // The delay is passed on as the interval with repeat 0, so without this check schedule() would
    // move the due time of a pending one-shot.
    if (isScheduled(key, target)) {
        return;
    }
    schedule(std::move(callback), target, std::max(0.0f, delay), 0, 0, key, paused);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Task* task = findTask(target, key, false)) {
        removeTask(*task);
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTask(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, bool paused) {
    if (!callback || !target) {
        logWarning("Scheduler::scheduleUpdate: an update needs a call-back and a target");
        return;
    }
    if (findTask(target, {}, true)) {
        return;
    }
    Task task;
    task.callback = std::move(callback);
    task.target = target;
    task.isUpdate = true;
    addTask(std::move(task), paused);
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    if (Task* task = findTask(target, {}, true)) {
        removeTask(*task);
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    auto state = _targets.find(target);
    if (!target || state == _targets.end()) {
        return;
    }
    // Moved out first, because removeTask() erases from the target's own list and would disturb a
    // loop over it.
    const std::vector<Task*> tasks = std::move(state->second.tasks);
    state->second.tasks.clear();
    // A paused target stays paused: what it schedules next waits too.
    if (!state->second.paused) {
        _targets.erase(state);
    }
    for (Task* task : tasks) {
        removeTask(*task);
    }
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& task : _tasks) {
        removeTask(*task);
    }
    _targets.clear();
    compact();
}

void Scheduler::pauseTarget(const Ref* target) {
    if (target) {
        // Creates an entry even for a target without tasks, so that what it schedules later starts
        // paused.
        _targets[target].paused = true;
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    auto state = _targets.find(target);
    if (state == _targets.end()) {
        return;
    }
    state->second.paused = false;
    if (state->second.tasks.empty()) {
        _targets.erase(state);
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto state = _targets.find(target);
    return state != _targets.end() && state->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) {
        return;
    }
    std::lock_guard lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(function));
}

void Scheduler::runFunctionsQueuedForMainThread() {
    std::vector<std::function<void()>> queued;
    {
        // Only the swap holds the mutex. The functions run unlocked, and one that queues another
        // leaves it for the next run.
        std::lock_guard lock(_queueMutex);
        queued.swap(_mainThreadQueue);
    }
    for (auto& function : queued) {
        function();
    }
}

void Scheduler::update(float dt) {
    if (_updating) {
        logWarning("Scheduler: update called from inside an update");
        return;
    }
    _updating = true;
    ++_frame;
    // Tasks added during this frame wait for the next one.
    const size_t count = _tasks.size();
    for (int pass = 0; pass < 2; ++pass) {
        const bool updates = pass == 0;
        for (size_t i = 0; i < count; ++i) {
            // The reference stays valid when a call-back grows the list, since the list holds
            // pointers to the tasks.
            Task& task = *_tasks[i];
            if (task.removed || task.isUpdate != updates || task.firstFrame > _frame ||
                isTargetPaused(task.target)) {
                continue;
            }
            runTask(task, dt);
        }
    }
    _updating = false;
    compact();
}

void Scheduler::runTask(Task& task, float dt) {
    if (task.isUpdate) {
        Callback callback = task.callback; // the call may unschedule it
        callback(dt);
        return;
    }
    task.elapsed += dt;
    if (!task.delayDone) {
        if (task.elapsed + kDueSlack < task.delay) {
            return;
        }
        // With delay 1 and interval 0.5, an elapsed time of 1.1 leaves 0.1, which is raised to 0.5
        // so that the first call passes the interval test below.
        task.delayDone = true;
        task.elapsed -= task.delay;
        task.elapsed = std::max(0.0, task.elapsed);
        // After the delay the first call comes at once, then every interval.
        task.elapsed = std::max(task.elapsed, task.interval);
    }
    if (task.elapsed + kDueSlack < task.interval) {
        return;
    }
    const float sinceLast = static_cast<float>(task.elapsed);
    // One call per frame: after a frame that covered several intervals the
    // missed calls are dropped and the next one is a full interval later.
    task.elapsed = std::max(0.0, task.elapsed - task.interval);
    // With interval 0.5, an elapsed time of 0.6 carries 0.1 over, making the next call due after
    // 0.4; 1.7 would leave 1.2, still a whole interval or more, so it is reset to 0.
    if (task.interval <= 0 || task.elapsed + kDueSlack >= task.interval) {
        task.elapsed = 0;
    }
    // Tested before the count goes up: with repeat 2 the calls see 0, 1 and 2, and the third is
    // the last.
    const bool last = task.repeat != kRepeatForever && task.fired >= task.repeat;
    ++task.fired;
    // Copied because removeTask() empties the stored call-back, here or from inside the call.
    Callback callback = task.callback;
    if (last) {
        // Removed before the call, so the call-back can schedule the same key again as a new
        // timer.
        removeTask(task);
    }
    callback(sinceLast);
}

void Scheduler::compact() {
    if (!_needsCompact || _updating) {
        return;
    }
    _needsCompact = false;
    std::erase_if(_tasks, [](const std::unique_ptr<Task>& task) { return task->removed; });
}

size_t Scheduler::getTaskCount() const {
    // Tasks removed during an update stay in the list until it ends, so they are left out here.
    return static_cast<size_t>(std::count_if(
        _tasks.begin(), _tasks.end(), [](const std::unique_ptr<Task>& task) { return !task->removed; }));
}

} // namespace engine
