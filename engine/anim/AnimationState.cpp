/*
 * Plays animations on numbered tracks, each with one current entry and a queue behind it. update()
 * spends the frame's time track by track: updateTrack() splits it where a queued entry takes over,
 * and advance() splits each part at the ends of passes, firing events and completion listeners on
 * the way. Listeners may change tracks during these calls, so the helpers return false once the
 * entry is no longer current, and replaced entries stay in _retired until the outermost update
 * ends. apply() only reads the result.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bounds the work of one update when a short looping animation meets a long frame.
constexpr int kMaxPassesPerUpdate = 1000;
// Entries with no duration and no delay switch without using up time, so a listener that keeps
// adding them would otherwise hold updateTrack() in its loop forever.
constexpr int kMaxSwitchesPerUpdate = 1000;

float sanitized(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

} // namespace

// Growing the vector moves the tracks, so a Track reference taken earlier must not be used
// afterwards; the entries themselves stay where they are. Callers reject negative indices first.
AnimationState::Track& AnimationState::track(int index) {
    if (index >= static_cast<int>(_tracks.size())) {
        _tracks.resize(index + 1);
    }
    return _tracks[index];
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    if (entry) {
        _retired.push_back(std::move(entry));
    }
}

TrackEntry* AnimationState::setAnimation(int index, const SkeletonAnimationData& animation, bool loop) {
    if (index < 0) {
        return nullptr;
    }
    clearTrack(index);
    Track& t = track(index);
    t.current = std::make_unique<TrackEntry>(index, animation, loop);
    if (_updating == 0) {
        _retired.clear();
    }
    return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int index, const SkeletonAnimationData& animation, bool loop,
                                         float delay) {
    if (index < 0) {
        return nullptr;
    }
    delay = sanitized(delay);
    Track& t = track(index);
    auto entry = std::make_unique<TrackEntry>(index, animation, loop);
    TrackEntry* added = entry.get();
    if (!t.current) {
        // The entry becomes current at once but waits out its delay; until then apply() skips it.
        entry->_waiting = delay;
        t.current = std::move(entry);
        return added;
    }
    if (t.queue.empty()) {
        // Behind the current entry: after the pass it is in (for a looping entry) or after its end.
        const TrackEntry& previous = *t.current;
        const float duration = previous.getDuration();
        float passesDone = 0;
        if (previous._loop && duration > 0) {
            passesDone = std::floor(previous._trackTime / duration);
        }
        // In the current entry's track time. A looping entry of 2 seconds at track time 5 has done
        // 2 passes, so with a delay of 0.5 the new one starts at (2 + 1) * 2 + 0.5 = 6.5.
        entry->_startAfter = (passesDone + 1) * duration + delay;
    } else {
        entry->_startAfter = t.queue.back()->getDuration() + delay;
    }
    t.queue.push_back(std::move(entry));
    return added;
}

TrackEntry* AnimationState::getCurrent(int index) const {
    if (index < 0 || index >= static_cast<int>(_tracks.size())) {
        return nullptr;
    }
    return _tracks[index].current.get();
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || index >= static_cast<int>(_tracks.size())) {
        return;
    }
    Track& t = _tracks[index];
    retire(std::move(t.current));
    for (auto& queued : t.queue) {
        retire(std::move(queued));
    }
    t.queue.clear();
}

void AnimationState::clearTracks() {
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        clearTrack(i);
    }
}

void AnimationState::update(float dt) {
    dt = sanitized(dt);
    ++_updating;
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        updateTrack(i, dt);
    }
    if (--_updating == 0) {
        _retired.clear();
    }
}

void AnimationState::updateTrack(int index, float dt) {
    float remaining = dt;
    for (int switches = 0; switches < kMaxSwitchesPerUpdate; ++switches) {
        Track& t = _tracks[index];
        TrackEntry* entry = t.current.get();
        if (!entry) {
            return;
        }
        if (entry->_waiting > 0) {
            if (remaining < entry->_waiting) {
                entry->_waiting -= remaining;
                return;
            }
            remaining -= entry->_waiting;
            entry->_waiting = 0;
        }
        TrackEntry* next = t.queue.empty() ? nullptr : t.queue.front().get();
        const bool switchesNow = next && next->_startAfter - entry->_trackTime <= remaining;
        // With track time 1.8, a start at 2 and 0.5 seconds left, the current entry plays 0.2 and
        // the next one gets 0.3. An overdue start gives a step of 0.
        const float step = switchesNow ? std::max(0.0f, next->_startAfter - entry->_trackTime) : remaining;
        if (!advance(index, entry, step)) {
            return;
        }
        if (!switchesNow) {
            return;
        }
        remaining -= step;
        Track& same = _tracks[index]; // listeners may have added tracks
        if (same.queue.empty() || same.queue.front().get() != next) {
            return;
        }
        retire(std::move(same.current));
        same.current = std::move(same.queue.front());
        same.queue.pop_front();
    }
}

bool AnimationState::advance(int index, TrackEntry* entry, float dt) {
    const float duration = entry->getDuration();
    // Events at the starting time count only in the first step and at the start of a new pass;
    // elsewhere the previous step has already fired them.
    bool includeFrom = !entry->_started;
    entry->_started = true;
    float remaining = dt;
    for (int passes = 0;; ++passes) {
        // A completed entry holds its last pose, but its track time must go on, because the next
        // entry's start is measured against it.
        if (entry->_completed) {
            entry->_trackTime += remaining;
            return true;
        }
        const float from = entry->_passTime;
        const float to = from + remaining;
        if (to < duration) {
            entry->_passTime = to;
            entry->_trackTime += remaining;
            return fireEvents(index, entry, from, to, includeFrom);
        }
        const float used = std::max(0.0f, duration - from);
        entry->_trackTime += used;
        remaining = std::max(0.0f, remaining - used);
        entry->_passTime = duration;
        if (!fireEvents(index, entry, from, duration, includeFrom)) {
            return false;
        }
        // Set before the completion listener runs, so an update made from inside it does not
        // complete the entry again.
        if (!entry->_loop) {
            entry->_completed = true;
        }
        if (!complete(index, entry)) {
            return false;
        }
        if (!entry->_loop) {
            entry->_trackTime += remaining;
            return true;
        }
        entry->_passTime = 0;
        includeFrom = true;
        // A loop without duration never uses up the remaining time, so it gets one pass per call.
        if (duration <= 0 || passes + 1 >= kMaxPassesPerUpdate) {
            entry->_trackTime += remaining;
            return true;
        }
    }
}

bool AnimationState::fireEvents(int index, TrackEntry* entry, float from, float to, bool includeFrom) {
    if (!_eventListener) {
        return true;
    }
    // Relies on events sorted by time: the first one past the end stops the search.
    for (const SkeletonEventData& event : entry->getAnimation().events) {
        const bool afterFrom = includeFrom ? event.time >= from : event.time > from;
        if (!afterFrom) {
            continue;
        }
        if (event.time > to) {
            break;
        }
        // Called through a copy, because the listener may set another listener while it is still
        // running.
        const EventListener listener = _eventListener;
        listener(entry, event);
        if (!stillCurrent(index, entry)) {
            return false;
        }
    }
    return true;
}

bool AnimationState::complete(int index, TrackEntry* entry) {
    if (entry->_completeListener) {
        const TrackEntry::Listener listener = entry->_completeListener;
        listener(entry);
    }
    return stillCurrent(index, entry);
}

// Comparing addresses is enough during an update: a replaced entry is still held in _retired, so a
// new one cannot get its address.
bool AnimationState::stillCurrent(int index, const TrackEntry* entry) const {
    return index < static_cast<int>(_tracks.size()) && _tracks[index].current.get() == entry;
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setToSetupPose();
    for (const Track& t : _tracks) {
        const TrackEntry* entry = t.current.get();
        if (entry && entry->_waiting <= 0) {
            skeleton.applyAnimation(entry->getAnimation(), entry->_passTime);
        }
    }
}

} // namespace engine
