#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few worker threads that share out numbered jobs (the bands of a frame).
// The calling thread takes jobs too, so a pool of one thread has no workers.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int threadCount() const { return static_cast<int>(_workers.size()) + 1; }
    // Calls job(i) for every i in [0, count) and returns when all are done.
    void run(int count, const std::function<void(int)>& job);

    // The threads a frame is drawn with unless told otherwise.
    static int defaultThreadCount();

private:
    void work();
    void takeJobs();

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(int)>* _job = nullptr;
    int _count = 0;
    std::atomic<int> _next{0};
    int _busy = 0;
    unsigned _generation = 0;
    bool _stopping = false;
};

} // namespace engine
