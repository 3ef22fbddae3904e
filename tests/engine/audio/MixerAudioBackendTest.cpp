/*
 * Runs the SDL mixer backend on a generated silent WAV and on a file that holds no sound. SetUp
 * chooses the driver, opens the backend and writes the WAV, or skips the test if opening fails.
 * Two tests call the backend directly, and the last hands it to the shared audio engine to check
 * the ids that come back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "../anim/TempAssetFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"

namespace {

// A short mono 16-bit PCM WAV of silence: the mixer decodes it like any sound file.
std::string silentWav(int samples) {
    // Copies the bytes as they lie in memory, which is the order WAV needs on a little-endian
    // machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample: 22050 samples make 44100 bytes, one second at the rate written below.
    const uint32_t dataSize = static_cast<uint32_t>(samples) * 2;
    std::string wav = "RIFF" + u32(36 + dataSize) + "WAVE";
    wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);
    wav += "data" + u32(dataSize) + std::string(dataSize, '\0');
    return wav;
}

// The real mixer on SDL's dummy audio driver: no sound card needed.
class MixerAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the backend is opened, since SDL reads the variable when it starts its
        // audio.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = engine::MixerAudioBackend::open();
        if (!backend) {
            GTEST_SKIP() << "no dummy audio driver";
        }
        path = files.write("tone.wav", silentWav(22050));
    }
    // SDL keeps a little state until it is shut down completely.
    void TearDown() override {
        // The backend has to close before SDL shuts down. After a skip, or once the engine has
        // taken it, there is nothing left to reset.
        backend.reset();
        SDL_Quit();
    }

    TempAssetFolder files;
    std::unique_ptr<engine::MixerAudioBackend> backend;
    std::string path;
};

TEST_F(MixerAudioBackendTest, PlaysAndStopsMusicAndEffects) {
    ASSERT_TRUE(backend->playMusic(path, true));
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());

    EXPECT_TRUE(backend->playEffect(7, path, true, 1.0f, 0.5f, 0.5f));
    backend->setEffectsVolume(0.2f);
    backend->stopEffect(7);
    backend->stopAllEffects();
}

TEST_F(MixerAudioBackendTest, UnreadableFilesPlayNothing) {
    const std::string broken = files.write("broken.ogg", "not a sound");
    EXPECT_FALSE(backend->playMusic(broken, false));
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_FALSE(backend->playEffect(1, broken, false, 1.0f, 0.0f, 1.0f));
}

TEST_F(MixerAudioBackendTest, TheEngineGivesNoIdWhenTheDeviceCannotPlay) {
    files.write("broken.ogg", "not a sound");
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackend(std::move(backend));
    EXPECT_EQ(audio->playEffect("broken.ogg"), 0u);
    EXPECT_NE(audio->playEffect("tone.wav"), 0u);
    // The engine now owns the backend and must let it go before TearDown quits SDL.
    audio->setBackend(nullptr);
}

} // namespace
