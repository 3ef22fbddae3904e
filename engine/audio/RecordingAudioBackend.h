#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The silent back end of headless runs and tests: plays nothing and keeps what
// was asked, so tests can read it.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Effect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool stopped = false;
    };

    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override { _musicVolume = volume; }

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override { _effectsPaused = true; }
    void resumeAllEffects() override { _effectsPaused = false; }
    void setEffectsVolume(float volume) override { _effectsVolume = volume; }

    // Music: the file last started (empty when stopped) and its loop flag.
    const std::string& currentMusic() const { return _music; }
    bool musicLoops() const { return _musicLoop; }
    bool musicPaused() const { return _musicPaused; }
    // Every music file started, in order.
    const std::vector<std::string>& musicHistory() const { return _musicHistory; }
    // Every effect started, in order, with whether it was stopped since.
    const std::vector<Effect>& effects() const { return _effects; }
    const Effect* findEffect(unsigned id) const;
    bool effectsPaused() const { return _effectsPaused; }
    const std::vector<std::string>& preloaded() const { return _preloaded; }
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }

private:
    std::string _music;
    bool _musicLoop = false;
    bool _musicPaused = false;
    std::vector<std::string> _musicHistory;
    std::vector<Effect> _effects;
    std::vector<std::string> _preloaded;
    bool _effectsPaused = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine
