#pragma once

#include <string>

namespace engine {

// What the audio engine asks of a device. Paths are already resolved and never
// empty; volumes are already clamped to 0..1. Effect ids come from the engine.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    // Replaces any music that plays. Returns false when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns false when the file cannot be played.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
