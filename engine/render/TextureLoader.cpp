/*
 * Up to four threads, started as work arrives, share one job queue guarded by a single mutex. A
 * load queues a job and wakes a worker, which reads and decodes outside the lock, then queues the
 * callback on the director's scheduler for the main loop to run. Idleness means an empty queue and
 * a running count of zero, both changed under that mutex.
 */
#include "engine/render/TextureLoader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Decoding is mostly inflating; a few threads keep the loading screen
// busy without starving the frame's own bands.
constexpr unsigned kMaxWorkers = 4;

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarning("cannot open PNG '%s'", path.c_str());
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

TextureLoader* TextureLoader::getInstance() {
    static TextureLoader instance;
    return &instance;
}

TextureLoader::~TextureLoader() {
    {
        // Set under the mutex, so a worker can't test the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void TextureLoader::load(const std::string& path, Decoded done) {
    std::lock_guard lock(_mutex);
    _jobs.push_back({path, std::move(done)});
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one. Two
    // cores give 2 workers, sixteen give 4.
    const unsigned wanted = std::min(kMaxWorkers, std::max(1u, std::thread::hardware_concurrency()));
    // With one worker busy and this job queued, 1 < 1 + 1 starts a second thread.
    if (_workers.size() < wanted && _workers.size() < _jobs.size() + _running) {
        _workers.emplace_back([this] { work(); });
    }
    _wake.notify_one();
}

void TextureLoader::waitUntilIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

void TextureLoader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Stopping wins over queued jobs, so the destructor waits just for decodes already
            // under way.
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
            ++_running;
        }
        auto pixels = std::make_shared<PixelBuffer>();
        std::vector<uint8_t> bytes;
        if (readFile(job.path, bytes)) {
            *pixels = decodePngPixels(bytes, job.path);
        }
        // The director's scheduler as it is now (tests and hosts may reset it meanwhile).
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [done = std::move(job.done), pixels] { done(pixels); });
        // The count drops after the completion is queued, so waitUntilIdle returns with every
        // finished file handed over.
        std::lock_guard lock(_mutex);
        if (--_running == 0 && _jobs.empty()) {
            _idle.notify_all();
        }
    }
}

} // namespace engine
