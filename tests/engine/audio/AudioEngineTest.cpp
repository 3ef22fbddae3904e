/*
 * Checks the audio engine through a backend that records what it is asked to do. Each test calls
 * the engine with names relative to a temporary asset folder and then compares the full paths,
 * volumes and flags that arrived at the recorder. The engine is one shared instance, so SetUp
 * gives it a new recorder and full volumes, and TearDown takes the recorder away again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../anim/TempAssetFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

using engine::AudioEngine;
using engine::RecordingAudioBackend;

namespace {

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The pointer must be taken before the move hands the backend over, and it is good only
        // while the engine keeps that backend.
        recorder = backend.get();
        audio->setBackend(std::move(backend));
        // The engine keeps its volumes when the backend changes, so values left by an earlier test
        // would otherwise carry over.
        audio->setBackgroundMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
        // The contents are no real sound: the files only have to exist for their names to be
        // resolved.
        musicA = files.write("music/a.ogg", "a");
        musicB = files.write("music/b.ogg", "b");
        click = files.write("Sound/click.ogg", "c");
    }
    void TearDown() override { audio->setBackend(nullptr); }

    AudioEngine* audio = AudioEngine::getInstance();
    RecordingAudioBackend* recorder = nullptr;
    TempAssetFolder files;
    std::string musicA, musicB, click;
};

TEST_F(AudioEngineTest, MusicIsReplacedPausedResumedAndStopped) {
    audio->playBackgroundMusic("music/a.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), musicA);
    EXPECT_TRUE(recorder->musicLoops());

    // The second track replaces the first without a stop in between, and brings its own loop flag.
    audio->playBackgroundMusic("music/b.ogg", false);
    EXPECT_EQ(recorder->currentMusic(), musicB);
    EXPECT_FALSE(recorder->musicLoops());
    EXPECT_EQ(recorder->musicHistory(), (std::vector<std::string>{musicA, musicB}));

    audio->pauseBackgroundMusic();
    // Paused music counts as not playing, although it can still be resumed.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), "");
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndAreStoppedOneOrAll) {
    const unsigned looping = audio->playEffect("Sound/click.ogg", true);
    // The last two arguments are the pan and the gain, as the checks below show.
    const unsigned once = audio->playEffect("Sound/click.ogg", false, 1.0f, -0.5f, 0.25f);
    // Zero means that nothing was played, so a real effect must not get it as its id.
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(looping, once);

    const auto* first = recorder->findEffect(looping);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, click);
    EXPECT_TRUE(first->loop);
    const auto* second = recorder->findEffect(once);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->loop);
    EXPECT_FLOAT_EQ(second->pan, -0.5f);
    EXPECT_FLOAT_EQ(second->gain, 0.25f);

    audio->stopEffect(looping);
    // The recorder still finds an effect after it has stopped, which lets the test tell stopping
    // one from stopping all.
    EXPECT_TRUE(recorder->findEffect(looping)->stopped);
    EXPECT_FALSE(recorder->findEffect(once)->stopped);

    audio->stopAllEffects();
    EXPECT_TRUE(recorder->findEffect(once)->stopped);
}

TEST_F(AudioEngineTest, EmptyOrMissingFilesPlayNothing) {
    EXPECT_EQ(audio->playEffect(""), 0u);
    EXPECT_EQ(audio->playEffect("Sound/none.ogg"), 0u);
    audio->preloadEffect("");
    audio->preloadBackgroundMusic("music/none.ogg");
    // Zero is what a failed play returns, so a caller may well pass it back here.
    audio->stopEffect(0);
    EXPECT_TRUE(recorder->effects().empty());
    EXPECT_TRUE(recorder->preloaded().empty());

    // Music replaced by nothing: the old one stops, nothing is audible.
    for (const char* nothing : {"", "music/none.ogg"}) {
        audio->playBackgroundMusic("music/a.ogg", true);
        audio->playBackgroundMusic(nothing, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << nothing;
        EXPECT_EQ(recorder->currentMusic(), "") << nothing;
    }
    // Just the real track reached the backend as music, once in each round of the loop.
    EXPECT_EQ(recorder->musicHistory(), (std::vector<std::string>{musicA, musicA}));
}

TEST_F(AudioEngineTest, PreloadPassesTheResolvedFile) {
    audio->preloadBackgroundMusic("music/a.ogg");
    audio->preloadEffect("Sound/click.ogg");
    // Music and effects go into one list, in the order of the calls.
    EXPECT_EQ(recorder->preloaded(), (std::vector<std::string>{musicA, click}));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float asked;
        float kept;
    };
    // NaN needs a row of its own because every ordered comparison with it is false, so a clamp
    // made of plain comparisons can let it through. It must end as silence.
    const Case cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.asked;
        // The backend must get the clamped value too, not just the engine's getters.
        EXPECT_FLOAT_EQ(recorder->musicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(recorder->effectsVolume(), c.kept) << c.asked;
    }
}

TEST_F(AudioEngineTest, EachEffectsGainAndPanAreClamped) {
    struct Case {
        float gain, pan;
        float keptGain, keptPan;
    };
    // Gain is kept within 0 to 1 and pan within -1 to 1, so a gain of 2 with a pan of -3 becomes 1
    // and -1. NaN becomes 0 for both, which is silence for the gain but the centre for the pan.
    const Case cases[] = {{0.5f, 0.25f, 0.5f, 0.25f},
                          {2.0f, -3.0f, 1.0f, -1.0f},
                          {-1.0f, 3.0f, 0.0f, 1.0f},
                          {NAN, NAN, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const unsigned id = audio->playEffect("Sound/click.ogg", false, 1.0f, c.pan, c.gain);
        const auto* effect = recorder->findEffect(id);
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->gain, c.keptGain) << c.gain;
        EXPECT_FLOAT_EQ(effect->pan, c.keptPan) << c.pan;
    }
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackend) {
    audio->setBackgroundMusicVolume(0.3f);
    audio->setEffectsVolume(0.6f);
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* fresh = backend.get();
    // The fixture's recorder may be gone after this swap, so only the new one is read below.
    audio->setBackend(std::move(backend));
    EXPECT_FLOAT_EQ(fresh->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(fresh->effectsVolume(), 0.6f);
}

} // namespace
