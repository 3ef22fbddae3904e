/*
 * Shares out numbered jobs between worker threads and the calling thread through one atomic
 * counter. run() publishes a job under the mutex and raises the generation, which wakes each
 * worker once; it returns after all workers have reported back, so none still uses the caller's
 * job. Calls to run() must not overlap or nest, as they would share the same fields.
 */
#include "engine/render/BandPool.h"

#include <algorithm>

namespace engine {

BandPool::BandPool(int threads) {
    for (int i = 1; i < threads; ++i) {
        _workers.emplace_back([this] { work(); });
    }
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex so that a worker between its check and its wait cannot miss the
        // wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

int BandPool::defaultThreadCount() {
    // Past eight threads the bands get too thin to pay for the hand-over.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The core count may be reported as 0 when unknown, hence the lower bound.
    return std::clamp(cores, 1, 8);
}

void BandPool::run(int count, const std::function<void(int)>& job) {
    if (count <= 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _count = count;
        _next = 0;
        // Counts all workers, including those that wake too late to get a job.
        _busy = static_cast<int>(_workers.size());
        ++_generation;
    }
    _wake.notify_all();
    takeJobs();
    std::unique_lock<std::mutex> lock(_mutex);
    _finished.wait(lock, [this] { return _busy == 0; });
    _job = nullptr;
}

void BandPool::takeJobs() {
    for (int i = _next++; i < _count; i = _next++) {
        (*_job)(i);
    }
}

void BandPool::work() {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this, seen] { return _stopping || _generation != seen; });
            if (_stopping) {
                return;
            }
            seen = _generation;
        }
        takeJobs();
        std::lock_guard<std::mutex> lock(_mutex);
        if (--_busy == 0) {
            _finished.notify_one();
        }
    }
}

} // namespace engine
