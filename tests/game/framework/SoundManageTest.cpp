/*
 * Plays music and effects through a SoundManage while a recording backend notes what reaches the
 * audio engine. The tests compare two views: what the manager remembers, such as the current
 * sound, its effect id and the map of loops, and what the backend was told to start or stop. The
 * on/off switch is kept in the save store, so a second manager made later picks it up. SetUp has
 * to install the backend before a manager plays, since both meet only through the shared audio
 * engine.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "TempDataFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace {

// Records which effects were stopped one by one, beside the recorder's own log.
class CountingBackend : public engine::RecordingAudioBackend {
public:
    // Forwards after recording, so the base class still marks the effect as stopped and the tests
    // can check either view.
    void stopEffect(unsigned id) override {
        stoppedById.push_back(id);
        RecordingAudioBackend::stopEffect(id);
    }
    void stopAllEffects() override {
        ++stopAllCount;
        RecordingAudioBackend::stopAllEffects();
    }
    std::vector<unsigned> stoppedById;
    int stopAllCount = 0;
};

class SoundSwitch : public testing::Test {
protected:
    void SetUp() override {
        for (int id : {3, 4, 5, 6, 12, 24}) {
            folder.write(fileOf(id), "sound");
        }
        auto backend = std::make_unique<CountingBackend>();
        // The engine owns the backend once it is moved below; the pointer dangles after TearDown
        // sets the backend to null.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    }
    void TearDown() override { engine::AudioEngine::getInstance()->setBackend(nullptr); }

    static std::string fileOf(int id) { return "sound/" + std::to_string(id) + ".ogg"; }
    std::string pathOf(int id) const { return folder.path() + "/" + fileOf(id); }

    // A manager made now, reading the switch from the store.
    std::unique_ptr<SoundManage> makeManager() {
        auto manager = std::make_unique<SoundManage>();
        // Replaces the lookup with one that builds file names from ids. Id 99 is the one without a
        // file, used for the unknown-id test.
        manager->setSoundLookup([](RES_SOUND_ID id) -> std::optional<std::string> {
            if (id == 99) {
                return std::nullopt;
            }
            return fileOf(id);
        });
        return manager;
    }

    TempDataFolder folder;
    CountingBackend* audio = nullptr;
};

} // namespace

TEST_F(SoundSwitch, StartsOnAndKeepsTheSwitchAcrossLaunches) {
    auto manager = makeManager();
    EXPECT_TRUE(manager->isSoundOn());
    manager->setSoundOn(false);
    EXPECT_FALSE(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, true));
    // A second manager reads the switch from the store, as the next launch would.
    EXPECT_FALSE(makeManager()->isSoundOn());
}

// With sound off, nothing reaches the backend, but the manager still remembers 12 as the current
// looping sound. Switching on then starts track 3, not the 4 requested while off, and does not
// start the loop, which never had an effect id.
TEST_F(SoundSwitch, OffSinceLaunchRemembersTheLoopButRestartsOnlyTheMusic) {
    SaveManage::getInstance()->setBoolSave(IS_SOUND_ON, false);
    auto manager = makeManager();
    manager->playMusic(4);
    manager->playSound(12, true, true);
    EXPECT_TRUE(audio->effects().empty());
    EXPECT_TRUE(audio->musicHistory().empty());
    EXPECT_EQ(manager->currentSoundId(), 12);
    EXPECT_TRUE(manager->currentLoops());

    manager->setSoundOn(true);
    EXPECT_EQ(audio->currentMusic(), pathOf(3));
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_TRUE(audio->effects().empty());
}

TEST_F(SoundSwitch, SwitchingOffAndOnAgainReplaysTheTrackedLoop) {
    auto manager = makeManager();
    manager->playMusic(4);
    manager->playSound(24, true, true);
    const unsigned first = manager->currentEffectId();
    // Zero means that no effect is tracked, so a real start must give another value.
    ASSERT_NE(first, 0u);

    manager->setSoundOn(false);
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_TRUE(audio->findEffect(first)->stopped);

    manager->setDefaultScene(1);
    manager->setSoundOn(true);
    // Track 4 plays here, with the default scene set to 1, against track 3 in the test before,
    // where no scene was set.
    EXPECT_EQ(audio->currentMusic(), pathOf(4));
    // Two entries: the stopped first start and its replay, which gets a new id.
    ASSERT_EQ(audio->effects().size(), 2u);
    const engine::RecordingAudioBackend::Effect& replay = audio->effects().back();
    EXPECT_EQ(replay.path, pathOf(24));
    EXPECT_TRUE(replay.loop);
    EXPECT_FALSE(replay.stopped);
    EXPECT_EQ(manager->currentEffectId(), replay.id);
    // The map keeps the id of the first start.
    EXPECT_EQ(manager->loopEffects().at(24), first);
}

// The second start does not replace the map entry, so the map knows only the first of two running
// effects. Stopping by id reaches that one; the single stopAllEffects call is what silences the
// other. Without it, the second loop would play on with nobody holding its id.
TEST_F(SoundSwitch, SameLoopTwiceKeepsTheFirstIdAndStopAllSilencesBoth) {
    auto manager = makeManager();
    manager->playSound(12, true, true);
    manager->playSound(12, true, true);
    ASSERT_EQ(audio->effects().size(), 2u);
    const unsigned first = audio->effects()[0].id;
    EXPECT_EQ(manager->loopEffects().at(12), first);

    manager->stopAllSound();
    EXPECT_EQ(audio->stoppedById, std::vector<unsigned>{first});
    EXPECT_EQ(audio->stopAllCount, 1);
    EXPECT_TRUE(manager->loopEffects().empty());
    EXPECT_TRUE(audio->effects()[1].stopped);
    EXPECT_EQ(manager->currentSoundId(), 12);
}

TEST_F(SoundSwitch, StopSoundStopsAllEffectsEvenWithSoundOff) {
    auto manager = makeManager();
    manager->playSound(6, false, false);
    manager->playSound(24, true, true);
    manager->stopSound();
    EXPECT_EQ(manager->currentEffectId(), 0u);
    EXPECT_EQ(audio->stopAllCount, 1);

    manager->playSound(24, true, true);
    manager->setSoundOn(false);
    // Taken after switching off, since that step may itself stop all effects; the check then
    // counts only the stopSound call.
    const int before = audio->stopAllCount;
    const unsigned tracked = manager->currentEffectId();
    manager->stopSound();
    EXPECT_EQ(audio->stopAllCount, before + 1);
    // With sound on, stopSound clears the id to 0; with sound off it still silences the backend
    // but leaves the tracked id alone.
    EXPECT_EQ(manager->currentEffectId(), tracked);
}

TEST_F(SoundSwitch, UnknownIdsPlayNothingAndChangeNothing) {
    auto manager = makeManager();
    manager->playSound(24, true, true);
    const unsigned tracked = manager->currentEffectId();
    // The last argument differs from the call for 24, so currentLoops would turn false if the
    // unknown id were recorded before its lookup failed.
    manager->playSound(99, true, false);
    manager->playMusic(99);
    EXPECT_EQ(audio->effects().size(), 1u);
    EXPECT_EQ(manager->currentEffectId(), tracked);
    EXPECT_EQ(manager->currentSoundId(), 24);
    EXPECT_TRUE(manager->currentLoops());
    EXPECT_TRUE(audio->musicHistory().empty());
}

TEST_F(SoundSwitch, ForegroundResumesMusicOnlyWithSoundOn) {
    auto manager = makeManager();
    manager->playMusic(5);
    manager->pauseForBackground();
    EXPECT_TRUE(audio->musicPaused());
    manager->resumeForForeground();
    EXPECT_FALSE(audio->musicPaused());

    manager->pauseForBackground();
    manager->setSoundOn(false);
    manager->resumeForForeground();
    // Switching off stops the music instead of pausing it, so the check is that nothing plays
    // after the return.
    EXPECT_FALSE(audio->isMusicPlaying());
}
