/*
 * Passes results between threads, first in, first out. Each method holds the mutex throughout, so
 * pop's emptiness check and removal form one step.
 */
#include "Framework/VideoResultQueue.h"

void VideoResultQueue::push(Result result) {
    std::lock_guard<std::mutex> lock(_mutex);
    _results.push_back(std::move(result));
}

bool VideoResultQueue::pop(Result& result) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_results.empty()) {
        return false;
    }
    result = std::move(_results.front());
    _results.pop_front();
    return true;
}

void VideoResultQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _results.clear();
}
