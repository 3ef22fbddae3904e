// Feeds arbitrary bytes to the armature reader and plays every movement of
// whatever loads: nothing may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    std::string error;
    if (!engine::parseArmatureJson(text, armatures, error)) {
        return 0;
    }
    for (const auto& armature : armatures) {
        engine::ArmatureAnimation animation(nullptr, armature);
        // Empty callbacks are enough to let the event paths run as well.
        animation.setMovementEventCallback(
            [](engine::Armature*, engine::MovementEventType, const std::string&) {});
        animation.setFrameEventCallback([](engine::Armature*, const std::string&, const std::string&) {});
        for (int i = 0; i < static_cast<int>(armature->movements.size()); ++i) {
            // i % 3 - 1 runs through -1, 0 and 1, so movement 0 is played with -1, movement 1 with
            // 0 and movement 2 with 1.
            animation.playByIndex(i, i % 3 - 1, i % 3 - 1);
            // The steps go from about one frame to ten seconds, so that a single update can jump
            // over many frames or loops.
            for (float dt : {0.016f, 0.5f, 10.0f}) {
                animation.update(dt);
            }
        }
    }
    return 0;
}
