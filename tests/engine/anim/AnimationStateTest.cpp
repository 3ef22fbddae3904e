/*
 * Plays skeleton animations on track 0 of an AnimationState and checks the order of events,
 * completions and queued entries. Each test sets or queues entries, then advances time with step()
 * or update(). A listener on the state logs every skeleton event, while completions are logged
 * only for entries passed to listenForCompletion(), so one log shows how the two interleave. The
 * log is compared as a whole, so an unexpected extra event fails a test too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestSkeletons.h"
#include "engine/anim/AnimationState.h"

using namespace engine;

namespace {

// Steps in quarter seconds so that times add up exactly.
class AnimationStateTest : public testing::Test {
protected:
    void SetUp() override {
        state.setEventListener([this](TrackEntry* entry, const SkeletonEventData& event) {
            log.push_back(entry->getAnimationName() + ":" + event.name);
        });
    }
    // The name must exist in the data, since the lookup result is dereferenced unchecked. The
    // reference points into data, which is declared before state and so is destroyed after it.
    const SkeletonAnimationData& animation(const char* name) { return *data->findAnimation(name); }
    void listenForCompletion(TrackEntry* entry) {
        entry->setCompleteListener(
            [this](TrackEntry* done) { log.push_back(done->getAnimationName() + ":complete"); });
    }
    void step(int quarters) {
        for (int i = 0; i < quarters; ++i) {
            state.update(0.25f);
        }
    }
    // An empty track gives an empty name.
    std::string currentName() const {
        const TrackEntry* entry = state.getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }

    std::shared_ptr<const SkeletonData> data = doorSkeletonData();
    AnimationState state;
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, AQueuedAnimationStartsWhenTheFirstCompletes) {
    TrackEntry* first = state.setAnimation(0, animation("open"), false);
    listenForCompletion(first);
    TrackEntry* second = state.addAnimation(0, animation("stand"), true, 0);
    listenForCompletion(second);

    // "open" lasts 1 s: three quarters leave it running, and the fourth completes it and starts
    // "stand" in the same update. The event at the start of "stand" is therefore logged right
    // after the completion.
    step(3);
    EXPECT_EQ(currentName(), "open");
    step(1);
    EXPECT_EQ(currentName(), "stand");
    EXPECT_EQ(log, (std::vector<std::string>{"open:creak", "open:bell", "open:complete", "stand:start"}));

    log.clear();
    step(8);
    // The looping entry completes at each loop; the first entry never again.
    EXPECT_EQ(log, (std::vector<std::string>{"stand:end", "stand:complete", "stand:start"}));
    step(8);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stand:complete"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "open:complete"), 0);
}

TEST_F(AnimationStateTest, AQueuedOneShotCompletesOnlyAfterBothHavePlayed) {
    state.setAnimation(0, animation("open"), false);
    TrackEntry* last = state.addAnimation(0, animation("blink"), false, 0);
    listenForCompletion(last);
    step(4); // "open" is over: the queued entry has only begun
    EXPECT_EQ(std::count(log.begin(), log.end(), "blink:complete"), 0);
    // "blink" lasts 0.5 s and began at the end of the previous step, so two more quarters complete
    // it. The eight after that must not complete it again.
    step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "blink:complete"), 1);
    step(8);
    EXPECT_EQ(std::count(log.begin(), log.end(), "blink:complete"), 1);
}

TEST_F(AnimationStateTest, EventsFireAtTheirTimeAndBeforeTheCompletionInOneUpdate) {
    listenForCompletion(state.setAnimation(0, animation("open"), false));
    state.update(0.2f);
    EXPECT_TRUE(log.empty());
    // Brings the time to 0.25 s, where "creak" is due; an event fires when its time is reached,
    // not only when it is passed.
    state.update(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"open:creak"}));
    log.clear();
    state.update(5.0f); // one long frame crosses the rest
    EXPECT_EQ(log, (std::vector<std::string>{"open:bell", "open:complete"}));
    log.clear();
    state.update(1.0f);
    EXPECT_TRUE(log.empty()); // completes once, then holds its last pose
    EXPECT_TRUE(state.getCurrent(0)->isComplete());
    EXPECT_FLOAT_EQ(state.getCurrent(0)->getAnimationTime(), 1.0f);
}

TEST_F(AnimationStateTest, LeftoverTimeOfALongFramePlaysIntoTheQueuedEntry) {
    state.setAnimation(0, animation("blink"), false);
    TrackEntry* stand = state.addAnimation(0, animation("stand"), false, 0);
    // "blink" takes 0.5 s of the 0.75 s, and the remaining 0.25 s becomes the track time of
    // "stand".
    state.update(0.75f);
    EXPECT_EQ(state.getCurrent(0), stand);
    EXPECT_FLOAT_EQ(stand->getTrackTime(), 0.25f);
}

TEST_F(AnimationStateTest, QueueingBehindALoopWaitsForTheEndOfItsPassAndDelay) {
    state.setAnimation(0, animation("blink"), true);
    step(5); // 1.25 s: in the third pass
    state.addAnimation(0, animation("open"), false, 0.5f);
    // Reaches 1.75 s. The start is due at 1.5 + 0.5 = 2 s, which the next quarter hits.
    step(2);
    EXPECT_EQ(currentName(), "blink"); // the pass ends at 1.5, then 0.5 s of delay
    step(1);
    EXPECT_EQ(currentName(), "open");
}

TEST_F(AnimationStateTest, SettingReplacesAtOnceAndDropsTheQueue) {
    TrackEntry* first = state.setAnimation(0, animation("open"), false);
    listenForCompletion(first);
    state.addAnimation(0, animation("stand"), true, 0);
    step(1);
    state.setAnimation(0, animation("blink"), false);
    // Two seconds would be enough for "open" to complete and "stand" to start. The log holds
    // neither, so the replaced entry never completes and the queued one is gone.
    step(8);
    EXPECT_EQ(currentName(), "blink");
    EXPECT_EQ(log, (std::vector<std::string>{"open:creak"}));
}

TEST_F(AnimationStateTest, AQueuedEntryOnAnEmptyTrackWaitsForItsDelay) {
    state.addAnimation(0, animation("stand"), false, 0.5f);
    step(1);
    EXPECT_TRUE(log.empty());
    // Reaches the 0.5 s delay exactly, and the entry's event at time 0 fires in that update.
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"stand:start"}));
}

TEST_F(AnimationStateTest, ListenersMayChangeTheTrackTheyAreCalledFrom) {
    TrackEntry* first = state.setAnimation(0, animation("open"), false);
    first->setCompleteListener([this](TrackEntry*) {
        log.push_back("open:complete");
        TrackEntry* again = state.setAnimation(0, animation("blink"), false);
        listenForCompletion(again);
    });
    state.addAnimation(0, animation("stand"), true, 0); // dropped by the listener's set
    step(4);
    EXPECT_EQ(currentName(), "blink");
    // "blink" was set from inside the completion of "open" and runs its 0.5 s from there. No
    // "stand:start" may appear in the log, as setting an entry drops the queue even within a
    // callback.
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"open:creak", "open:bell", "open:complete", "blink:complete"}));
}

TEST_F(AnimationStateTest, NegativeOrOddTimesAreIgnored) {
    listenForCompletion(state.setAnimation(0, animation("blink"), false));
    state.update(-1.0f);
    state.update(NAN);
    EXPECT_TRUE(log.empty());
    // A negative track index is refused with a null entry.
    EXPECT_EQ(state.setAnimation(-1, animation("blink"), false), nullptr);
}

} // namespace
