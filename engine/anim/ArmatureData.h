#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// The parsed content of one armature of an armature file
// (docs/armature-format.md). Times are in frames of `frameRate`.

struct ArmatureDisplayData {
    std::string frame;
    float x = 0, y = 0;
    float width = -1, height = -1; // negative: the frame's own size
};

struct ArmatureBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int z = 0;
    std::vector<ArmatureDisplayData> displays;
};

// A key of a bone: its whole pose from this frame on (missing values filled from the setup pose).
struct ArmatureKeyFrame {
    float frame = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float alpha = 255;
    int display = 0; // -1 hides the bone
    bool tween = true;
};

struct ArmatureBoneTimeline {
    int bone = 0;
    std::vector<ArmatureKeyFrame> keys; // sorted by frame
};

struct ArmatureFrameEvent {
    float frame = 0;
    std::string name;
};

struct ArmatureMovementData {
    std::string name;
    float duration = 0; // frames
    bool loop = true;
    float blend = 0; // frames
    std::vector<ArmatureBoneTimeline> bones;
    std::vector<ArmatureFrameEvent> events; // sorted by frame
};

struct ArmatureData {
    std::string name;
    float frameRate = 24;
    std::vector<ArmatureBoneData> bones;
    std::vector<ArmatureMovementData> movements;
    bool hasSize = false;
    Size size;

    int findMovement(const std::string& movement) const;
    int findBone(const std::string& bone) const;
};

} // namespace engine
