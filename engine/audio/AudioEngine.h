#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Background music and sound effects. File names go through the file search
// paths; an empty or missing file plays nothing and yields effect id 0. The
// engine starts with the silent recording back end; the desktop window
// installs a device back end.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Installs a back end (null restores a fresh silent recorder). Volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *_backend; }

    void preloadBackgroundMusic(const std::string& file);
    // Replaces what plays; an empty or missing file stops the music and starts nothing.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& file);
    // Returns the id of the started effect, 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
};

} // namespace engine
