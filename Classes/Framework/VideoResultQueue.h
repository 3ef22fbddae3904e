#pragma once

#include <deque>
#include <mutex>
#include <string>

// Rewarded-video results on their way from the host's thread to the main
// thread, in the order they arrived. Each is taken once.
class VideoResultQueue {
public:
    struct Result {
        int code = 0;
        std::string placement;
    };

    void push(Result result);
    // False when the queue is empty.
    bool pop(Result& result);
    void clear();

private:
    std::mutex _mutex;
    std::deque<Result> _results;
};
