// Feeds arbitrary bytes to the skeleton and atlas readers, and plays whatever
// loads: nothing may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/anim/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SkeletonAtlas atlas;
    std::string error;
    // Both readers get the same bytes. The result of the atlas is not looked at, so the skeleton
    // is tried either way.
    engine::parseSkeletonAtlas(text, atlas, error);

    auto skeletonData = engine::parseSkeletonJson(text, error);
    if (!skeletonData) {
        return 0;
    }
    engine::Skeleton skeleton(skeletonData);
    for (const auto& [name, animation] : skeletonData->animations) {
        engine::AnimationState state;
        state.setEventListener([](engine::TrackEntry*, const engine::SkeletonEventData&) {});
        state.setAnimation(0, animation, true);
        // Queues a run without looping behind the looping one on track 0, with a delay of 0.25, so
        // that the updates can cross from one entry to the next.
        state.addAnimation(0, animation, false, 0.25f);
        for (float dt : {0.0f, 0.016f, 0.5f, 10.0f}) {
            state.update(dt);
            // The order matters: update moves the time on, apply poses the skeleton from it, and
            // the world transforms must be fresh before attachments are placed.
            state.apply(skeleton);
            skeleton.updateWorldTransforms();
            for (int slot = 0; slot < static_cast<int>(skeletonData->slots.size()); ++slot) {
                // A slot can be without an attachment, and the transform needs a real one.
                if (const engine::SkeletonAttachmentData* attachment = skeleton.attachmentOf(slot)) {
                    skeleton.attachmentTransform(slot, *attachment);
                }
            }
        }
    }
    for (const auto& [name, skin] : skeletonData->skins) {
        skeleton.setSkin(name);
    }
    return 0;
}
