#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

// Tracks of animations on a skeleton: what each plays now, what is queued,
// and the events and completions as time goes on. There is no cross-fade:
// an entry replaces the previous one at once.
class AnimationState {
public:
    using EventListener = std::function<void(TrackEntry*, const SkeletonEventData&)>;

    AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    TrackEntry* setAnimation(int track, const SkeletonAnimationData& animation, bool loop);
    // Starts `delay` seconds after the previous entry played one pass, or after `delay` on an empty track.
    TrackEntry* addAnimation(int track, const SkeletonAnimationData& animation, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void setEventListener(EventListener listener) { _eventListener = std::move(listener); }

    // Advances every track; fires events and completions in time order.
    void update(float dt);
    // Poses the skeleton from its setup pose with what every track plays now.
    void apply(Skeleton& skeleton) const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };

    Track& track(int index);
    void retire(std::unique_ptr<TrackEntry> entry);
    void updateTrack(int index, float dt);
    // Plays `dt` of the entry; false when a listener changed the track meanwhile.
    bool advance(int index, TrackEntry* entry, float dt);
    bool fireEvents(int index, TrackEntry* entry, float from, float to, bool includeFrom);
    bool complete(int index, TrackEntry* entry);
    bool stillCurrent(int index, const TrackEntry* entry) const;

    std::vector<Track> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _retired;
    EventListener _eventListener;
    int _updating = 0;
};

} // namespace engine
