#pragma once

#include <functional>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

// One animation played on a track of a skeleton, set or queued. The entry
// lives until it is replaced; hold on to it only to attach listeners right
// after setting or queueing it.
class TrackEntry {
public:
    using Listener = std::function<void(TrackEntry*)>;

    TrackEntry(int track, const SkeletonAnimationData& animation, bool loop)
        : _track(track), _animation(&animation), _loop(loop) {}

    int getTrackIndex() const { return _track; }
    const std::string& getAnimationName() const { return _animation->name; }
    const SkeletonAnimationData& getAnimation() const { return *_animation; }
    bool getLoop() const { return _loop; }
    float getDuration() const { return _animation->duration; }
    // Seconds played since the entry started (all loops together).
    float getTrackTime() const { return _trackTime; }
    // Where the animation is now, in 0..duration.
    float getAnimationTime() const { return _passTime; }
    bool isComplete() const { return _completed; }

    // Called at the end of each pass: once, or at every loop of a looping entry.
    void setCompleteListener(Listener listener) { _completeListener = std::move(listener); }

private:
    friend class AnimationState;

    int _track;
    const SkeletonAnimationData* _animation;
    bool _loop;
    float _startAfter = 0; // a queued entry starts when the previous one's track time reaches this
    float _waiting = 0;    // a first entry queued with a delay waits this long
    float _trackTime = 0;
    float _passTime = 0;
    bool _started = false;   // its events at time 0 have had their chance
    bool _completed = false; // a non-looping entry reached its end
    Listener _completeListener;
};

} // namespace engine
