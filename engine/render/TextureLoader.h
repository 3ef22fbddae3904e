#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/PngPixels.h"

namespace engine {

// Reads and decodes PNG files on a few worker threads; each finished file
// is handed to the main thread through the director's main-thread queue.
class TextureLoader {
public:
    using Decoded = std::function<void(std::shared_ptr<PixelBuffer>)>;

    static TextureLoader* getInstance();
    ~TextureLoader();

    // Decodes the file at `path` (a full path); `done` runs on the main
    // thread with the pixels (empty on failure, one log line).
    void load(const std::string& path, Decoded done);
    // Returns once every file asked for has been decoded and handed over.
    void waitUntilIdle();

private:
    struct Job {
        std::string path;
        Decoded done;
    };
    TextureLoader() = default;
    void work();

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    int _running = 0;
    bool _stopping = false;
};

} // namespace engine
