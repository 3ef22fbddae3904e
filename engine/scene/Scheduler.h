#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Runs timers and per-frame updates on the main thread, in the order they
// were scheduled. A target's tasks can be paused and resumed together. The
// scheduler does not keep targets alive: a target unschedules its tasks
// when it goes away (nodes do this themselves).
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A repeating timer: after `delay`, then every `interval` seconds, at
    // most once per frame (long frames do not fire the missed calls); it
    // fires repeat + 1 times. The callback gets the time since its last call.
    // Scheduling a key the target already has changes only its interval.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  const std::string& key, bool paused);
    void schedule(Callback callback, Ref* target, float interval, const std::string& key, bool paused);
    // Fires once after `delay` (0: at the next frame). A key that is already
    // pending for the target adds nothing and keeps its original due time.
    void scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key, bool paused);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Called every frame with the frame's delta.
    void scheduleUpdate(Callback callback, Ref* target, bool paused);
    void unscheduleUpdate(const Ref* target);

    // Removes the target's tasks; a paused target stays paused.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // `paused` above applies to a target with no state yet; a paused target
    // keeps its state until resumed.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Thread-safe: runs `function` on the main thread at the next frame.
    void performFunctionInMainThread(std::function<void()> function);
    // Runs the functions queued before this call (the director does this
    // once per frame); functions they queue wait for the next frame.
    void runFunctionsQueuedForMainThread();

    // One frame: per-frame updates, then timers.
    void update(float dt);

    size_t getTaskCount() const;

private:
    struct Task {
        Callback callback;
        const Ref* target = nullptr;
        std::string key; // empty for the per-frame update
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = kRepeatForever;
        unsigned fired = 0;
        uint64_t firstFrame = 0;
        bool isUpdate = false;
        bool delayDone = false;
        bool removed = false;
    };
    struct TargetState {
        bool paused = false;
        std::vector<Task*> tasks; // live tasks in order of scheduling
    };

    Task* findTask(const Ref* target, const std::string& key, bool isUpdate);
    const Task* findTask(const Ref* target, const std::string& key, bool isUpdate) const;
    void addTask(Task task, bool paused);
    void removeTask(Task& task);
    void runTask(Task& task, float dt);
    void compact();

    std::vector<std::unique_ptr<Task>> _tasks; // order of scheduling
    std::unordered_map<const Ref*, TargetState> _targets;
    uint64_t _frame = 0;
    bool _updating = false;
    bool _needsCompact = false;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

} // namespace engine
