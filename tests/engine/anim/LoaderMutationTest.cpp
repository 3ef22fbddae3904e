/*
 * Feeds thousands of damaged copies of valid files to the three parsers and plays whatever still
 * loads. A Mutator with a fixed seed makes the damage, so a failing round comes back on the next
 * run. A refused file must leave a reason in its error string; an accepted skeleton or armature
 * goes to playEverything, where indices and times that got past the parser are put to use. Atlases
 * are only parsed. A crash or a hang fails the run by itself, so few results are checked.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestArmatures.h"
#include "TestSkeletons.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureJson.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/anim/SkeletonJson.h"

using namespace engine;

namespace {

// Seeded damage to a valid file: flipped, dropped, repeated or swapped bytes, or a cut.
class Mutator {
public:
    explicit Mutator(unsigned seed) : _random(seed) {}

    std::string mutate(const std::string& text) {
        std::string out = text;
        // One to four edits. A cut or an erase can empty the text, which ends the loop early, as
        // the modulo by out.size() below needs at least one byte.
        const int edits = 1 + static_cast<int>(_random() % 4);
        for (int i = 0; i < edits && !out.empty(); ++i) {
            const size_t at = _random() % out.size();
            switch (_random() % 6) {
            case 0:
                out[at] = static_cast<char>(_random() % 256);
                break;
            case 1:
                // Up to 8 bytes; near the end erase takes what is left, and so does substr in the
                // next case.
                out.erase(at, 1 + _random() % 8);
                break;
            case 2:
                out.insert(at, out.substr(at, 1 + _random() % 16));
                break;
            case 3:
                // Characters that carry JSON structure or numbers, so the damage often gets past
                // the tokens to the parser's own checks. The string has 20 of them, matching the
                // modulo.
                out[at] = "{}[]\":,-0123456789e."[_random() % 20];
                break;
            case 4:
                out.resize(at);
                break;
            default:
                std::swap(out[at], out[_random() % out.size()]);
                break;
            }
        }
        return out;
    }

private:
    // The standard fixes the output of mt19937 for a given seed, and plain modulo keeps it that
    // way; the library's distributions may differ between platforms.
    std::mt19937 _random;
};

// Whatever parses must also play: every animation, through loops and long frames.
void playEverything(const std::shared_ptr<const SkeletonData>& data) {
    Skeleton skeleton(data);
    for (const auto& [name, animation] : data->animations) {
        AnimationState state;
        int events = 0;
        state.setEventListener([&](TrackEntry*, const SkeletonEventData&) { ++events; });
        state.setAnimation(0, animation, true);
        // Queued behind the looping entry, so the change from one entry to the next is run as
        // well.
        state.addAnimation(0, animation, false, 0.1f);
        // From no time at all to 100 s in one step, which can take a short loop round many times
        // within a single update.
        for (float dt : {0.0f, 0.016f, 0.5f, 3.0f, 100.0f}) {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransforms();
            for (int slot = 0; slot < static_cast<int>(data->slots.size()); ++slot) {
                if (const SkeletonAttachmentData* attachment = skeleton.attachmentOf(slot)) {
                    skeleton.attachmentTransform(slot, *attachment);
                }
            }
        }
    }
    for (const auto& [name, skin] : data->skins) {
        skeleton.setSkin(name);
    }
}

void playEverything(const std::shared_ptr<const ArmatureData>& data) {
    ArmatureAnimation animation(nullptr, data);
    for (int i = 0; i < static_cast<int>(data->movements.size()); ++i) {
        // Both arguments run through -1, 0 and 1 as i grows: movement 0 gets -1, movement 1 gets
        // 0, movement 2 gets 1, movement 3 gets -1 again.
        animation.playByIndex(i, i % 3 - 1, i % 3 - 1);
        for (float dt : {0.016f, 0.5f, 100.0f}) {
            animation.update(dt);
        }
    }
}

constexpr int kMutations = 3000;

TEST(LoaderMutation, DamagedSkeletonFilesNeverCrashAndWhatLoadsPlays) {
    Mutator mutator(1234);
    int loaded = 0;
    for (int i = 0; i < kMutations; ++i) {
        std::string error;
        auto data = parseSkeletonJson(mutator.mutate(doorSkeletonJson()), error);
        if (data) {
            ++loaded;
            playEverything(data);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_GT(loaded, 0); // some damage leaves a valid file: those paths ran too
}

TEST(LoaderMutation, DamagedArmatureFilesNeverCrashAndWhatLoadsPlays) {
    Mutator mutator(5678);
    int loaded = 0;
    for (int i = 0; i < kMutations; ++i) {
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        std::string error;
        if (parseArmatureJson(mutator.mutate(boxArmatureJson()), armatures, error)) {
            ++loaded;
            for (const auto& armature : armatures) {
                playEverything(armature);
            }
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // If no damaged file loaded, playEverything would never have run and the test would prove
    // little.
    EXPECT_GT(loaded, 0);
}

TEST(LoaderMutation, DamagedAtlasesNeverCrash) {
    Mutator mutator(91011);
    for (int i = 0; i < kMutations; ++i) {
        SkeletonAtlas atlas;
        std::string error;
        if (!parseSkeletonAtlas(mutator.mutate(doorAtlasText()), atlas, error)) {
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace
