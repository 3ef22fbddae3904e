/*
 * Plays one movement of an armature at a time and keeps the resulting pose of each bone. play()
 * and playByIndex() lead to start(), which sets the state and a first pose; update() then moves
 * the frame position, fires callbacks and computes the pose again. Callbacks may start or stop
 * movements, so start() and stop() raise _generation, and the code that called back compares it
 * and gives up when it has changed.
 */
#include "engine/anim/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kMaxPassesPerUpdate = 1000;
// Returned by reference when nothing plays, so it has to outlive the call.
const std::string kNoName;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

ArmatureAnimation::BonePose lerpPose(const ArmatureAnimation::BonePose& a,
                                     const ArmatureAnimation::BonePose& b, float t) {
    ArmatureAnimation::BonePose pose;
    pose.x = lerp(a.x, b.x, t);
    pose.y = lerp(a.y, b.y, t);
    pose.rotation = lerp(a.rotation, b.rotation, t);
    pose.scaleX = lerp(a.scaleX, b.scaleX, t);
    pose.scaleY = lerp(a.scaleY, b.scaleY, t);
    pose.alpha = lerp(a.alpha, b.alpha, t);
    // A display index cannot be mixed, so the pose blended towards supplies it from the start.
    pose.display = b.display;
    return pose;
}

} // namespace

ArmatureAnimation::ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data)
    : _owner(owner), _data(std::move(data)) {
    _pose = setupPose();
}

std::vector<ArmatureAnimation::BonePose> ArmatureAnimation::setupPose() const {
    std::vector<BonePose> pose;
    if (!_data) {
        return pose;
    }
    for (const ArmatureBoneData& bone : _data->bones) {
        pose.push_back({bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, 255, 0});
    }
    return pose;
}

size_t ArmatureAnimation::getMovementCount() const {
    return _data ? _data->movements.size() : 0;
}

const std::string& ArmatureAnimation::getCurrentMovementName() const {
    return _movement ? _movement->name : kNoName;
}

bool ArmatureAnimation::isPlaying() const {
    return _movement && !_completed && !_paused;
}

void ArmatureAnimation::play(const std::string& movement, int blendFrames, int loop) {
    const int index = _data ? _data->findMovement(movement) : -1;
    // An unknown name leaves the current movement playing as it was.
    if (index < 0) {
        logWarning("armature: %s has no movement \"%s\"", _data ? _data->name.c_str() : "(none)",
                   movement.c_str());
        return;
    }
    start(index, blendFrames, loop);
}

void ArmatureAnimation::playByIndex(int index, int blendFrames, int loop) {
    if (index < 0 || index >= static_cast<int>(getMovementCount())) {
        logWarning("armature: %s has no movement %d", _data ? _data->name.c_str() : "(none)", index);
        return;
    }
    start(index, blendFrames, loop);
}

void ArmatureAnimation::start(int index, int blendFrames, int loop) {
    ++_generation;
    _movement = &_data->movements[index];
    _index = index;
    // A negative loop or blend argument takes the movement's own setting; a loop of 0 plays once,
    // a positive one repeats.
    _loop = loop < 0 ? _movement->loop : loop > 0;
    _blendFrames = blendFrames < 0 ? _movement->blend : static_cast<float>(blendFrames);
    // The pose shown now, even one in the middle of a blend, so the change does not jump.
    _blendFrom = _pose;
    // The blend runs on negative frames: with 10 blend frames the position goes from -10 up to 0,
    // where the movement proper begins.
    _frame = _blendFrames > 0 ? -_blendFrames : 0;
    // The Start event is sent by the next update(), not from within play().
    _started = false;
    _completed = false;
    _paused = false;
    computePose();
}

void ArmatureAnimation::stop() {
    ++_generation;
    // The pose is left alone, so the armature keeps its last look.
    _movement = nullptr;
    _index = -1;
    _completed = false;
}

void ArmatureAnimation::update(float dt) {
    // Written as !(dt > 0) so that NaN is turned away too.
    if (!_movement || _paused || _completed || !(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    const unsigned generation = _generation;
    bool includeFrom = false;
    if (!_started) {
        _started = true;
        includeFrom = true;
        if (!emit(MovementEventType::Start)) {
            return;
        }
    }
    const float duration = _movement->duration;
    // Seconds become frames: 0.1 seconds at 60 frames per second and speed 0.5 are 3 frames.
    float remaining = dt * _data->frameRate * _speedScale;
    for (int passes = 0; passes < kMaxPassesPerUpdate; ++passes) {
        const float from = _frame;
        const float to = from + remaining;
        if (to < duration) {
            _frame = to;
            if (!fireFrameEvents(from, to, includeFrom)) {
                return;
            }
            break;
        }
        // With duration 30, position 28 and 5 frames to go, this pass uses 2 and the next gets 3.
        // Landing exactly on the end also finishes the pass.
        remaining = std::max(0.0f, to - duration);
        _frame = duration;
        if (!fireFrameEvents(from, duration, includeFrom)) {
            return;
        }
        if (!_loop) {
            // Set before the callback, so isPlaying() is already false there, and a play() made
            // from it can clear the flag again.
            _completed = true;
            if (!emit(MovementEventType::Complete)) {
                return;
            }
            break;
        }
        if (!emit(MovementEventType::LoopComplete)) {
            return;
        }
        _frame = 0;
        // Lets events on frame 0 fire again in the new pass.
        includeFrom = true;
        // A movement without length uses up no time, so it loops once per update instead of
        // running to the pass limit.
        if (duration <= 0) {
            break;
        }
    }
    if (generation == _generation) {
        computePose();
    }
}

bool ArmatureAnimation::emit(MovementEventType type) {
    if (!_movementCallback) {
        return true;
    }
    const unsigned generation = _generation;
    // A copy, because the callback may replace _movementCallback while it runs.
    const MovementEventCallback callback = _movementCallback;
    const std::string movement = _movement->name;
    callback(_owner, type, movement);
    // False even when the same movement was started again, since its position has been reset.
    return generation == _generation;
}

bool ArmatureAnimation::fireFrameEvents(float from, float to, bool includeFrom) {
    if (!_frameCallback) {
        return true;
    }
    const unsigned generation = _generation;
    const ArmatureMovementData* movement = _movement;
    // Events must be in frame order for the early break. A step from -5 to 2 fires those on frames
    // 0, 1 and 2.
    for (const ArmatureFrameEvent& event : movement->events) {
        const bool afterFrom = includeFrom ? event.frame >= from : event.frame > from;
        if (!afterFrom) {
            continue;
        }
        if (event.frame > to) {
            break;
        }
        const FrameEventCallback callback = _frameCallback;
        callback(_owner, event.name, movement->name);
        if (generation != _generation) {
            return false;
        }
    }
    return true;
}

ArmatureAnimation::BonePose ArmatureAnimation::poseOf(const ArmatureMovementData& movement, int bone,
                                                      float frame) const {
    for (const ArmatureBoneTimeline& timeline : movement.bones) {
        if (timeline.bone != bone || timeline.keys.empty()) {
            continue;
        }
        const auto& keys = timeline.keys;
        // Finds the first key after the frame; the one before it applies. This needs keys sorted
        // by frame. Before the first key that key holds, after the last the last one does.
        auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                      [](float f, const ArmatureKeyFrame& key) { return f < key.frame; });
        const size_t i = after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
        const ArmatureKeyFrame& key = keys[i];
        BonePose pose{key.x, key.y, key.rotation, key.scaleX, key.scaleY, key.alpha, key.display};
        if (after != keys.begin() && after != keys.end() && key.tween) {
            const ArmatureKeyFrame& next = *after;
            const float span = next.frame - key.frame;
            // Keys on frames 0 and 10 with x 10 and 30 give t = 0.4 and x = 18 on frame 4.
            // Rotation is mixed as a plain number too: halfway from 350 to 10 is 180.
            const float t = span > 0 ? std::clamp((frame - key.frame) / span, 0.0f, 1.0f) : 1.0f;
            BonePose target{next.x, next.y, next.rotation, next.scaleX, next.scaleY, next.alpha, key.display};
            pose = lerpPose(pose, target, t);
            pose.display = key.display;
        }
        return pose;
    }
    // Bones the movement has no keys for stay in their setup pose.
    const ArmatureBoneData& setup = _data->bones[bone];
    return {setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY, 255, 0};
}

void ArmatureAnimation::computePose() {
    if (!_movement) {
        return;
    }
    const int count = static_cast<int>(_data->bones.size());
    _pose.resize(count);
    // Blending needs an old pose with as many bones; otherwise the movement's pose is taken
    // directly.
    const bool blending = _frame < 0 && _blendFrames > 0 && _blendFrom.size() == _pose.size();
    // On frame -4 of a 10-frame blend the weight is 1 - 0.4 = 0.6. Meanwhile the target stays at
    // frame 0.
    const float weight = blending ? 1.0f + _frame / _blendFrames : 1.0f;
    for (int bone = 0; bone < count; ++bone) {
        const BonePose target = poseOf(*_movement, bone, std::max(_frame, 0.0f));
        _pose[bone] = blending ? lerpPose(_blendFrom[bone], target, weight) : target;
    }
}

} // namespace engine
