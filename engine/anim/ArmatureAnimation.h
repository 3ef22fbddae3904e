#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

class Armature;

enum class MovementEventType {
    Start = 0,
    Complete = 1,     // a non-looping movement reached its end
    LoopComplete = 2, // a looping movement finished one pass
};

// Plays the movements of one armature. Time is counted in the data's frames;
// update() advances it by seconds.
class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature*, MovementEventType, const std::string& movement)>;
    using FrameEventCallback =
        std::function<void(Armature*, const std::string& event, const std::string& movement)>;

    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        float alpha = 255;
        int display = 0; // -1: hidden
    };

    ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data);

    // blendFrames: frames of cross-fade from the present pose; loop: 0 no, above 0 yes.
    // -1 for either takes the movement's own value. Unknown names log one line and change nothing.
    void play(const std::string& movement, int blendFrames = -1, int loop = -1);
    void playByIndex(int index, int blendFrames = -1, int loop = -1);
    // Freezes the pose and forgets the movement.
    void stop();
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // A movement is running: played, not stopped, not completed.
    bool isPlaying() const;
    bool isComplete() const { return _completed; }
    // Empty when nothing plays (before the first play and after stop).
    const std::string& getCurrentMovementName() const;
    int getCurrentMovementIndex() const { return _index; }
    size_t getMovementCount() const;
    // Frames into the current movement (negative while blending into it).
    float getCurrentFrame() const { return _frame; }
    bool isLooping() const { return _loop; }

    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }

    // Replaces the callback; an empty function clears it.
    void setMovementEventCallback(MovementEventCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallback(FrameEventCallback callback) { _frameCallback = std::move(callback); }

    void update(float dt);
    // Every bone's pose now, in the data's bone order.
    const std::vector<BonePose>& getPose() const { return _pose; }
    std::vector<BonePose> setupPose() const;

private:
    void start(int index, int blendFrames, int loop);
    void computePose();
    BonePose poseOf(const ArmatureMovementData& movement, int bone, float frame) const;
    // false when a callback played, stopped or cleared meanwhile
    bool emit(MovementEventType type);
    bool fireFrameEvents(float from, float to, bool includeFrom);

    Armature* _owner;
    std::shared_ptr<const ArmatureData> _data;
    const ArmatureMovementData* _movement = nullptr;
    int _index = -1;
    bool _loop = false;
    float _blendFrames = 0;
    float _frame = 0;
    bool _started = false;
    bool _completed = false;
    bool _paused = false;
    float _speedScale = 1;
    unsigned _generation = 0;
    std::vector<BonePose> _blendFrom;
    std::vector<BonePose> _pose;
    MovementEventCallback _movementCallback;
    FrameEventCallback _frameCallback;
};

} // namespace engine
