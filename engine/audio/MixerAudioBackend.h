#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Plays through the sound device with SDL2_mixer. Decoded sounds stay cached
// until the back end is destroyed. Pitch is not supported by the mixer and is
// ignored.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and one log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    struct Channel {
        unsigned effectId = 0;
        float gain = 1.0f;
    };

    MixerAudioBackend();
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadChunk(const std::string& path);
    void applyChannelVolume(int channel);

    std::map<std::string, _Mix_Music*> _music;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<Channel> _channels;
    float _effectsVolume = 1.0f;
};

} // namespace engine
