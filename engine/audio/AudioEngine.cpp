/*
 * Checks and normalises audio requests before handing them to the installed back end. File names
 * are resolved to full paths and an empty result never reaches the back end; volumes, gain and pan
 * are clamped here. The engine keeps its own copy of both volumes and the last effect id, so these
 * outlive a change of back end.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// The negated test must come before std::min, which would hand a NaN straight through.
float clampVolume(float volume) {
    if (!(volume >= 0.0f)) { // also catches NaN
        return 0.0f;
    }
    return std::min(volume, 1.0f);
}

// std::clamp returns NaN unchanged, so NaN is turned into the centre position first.
float clampPan(float pan) {
    return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old back end is silenced before it is destroyed; music and effects do not continue on
    // the new one.
    if (_backend) {
        _backend->stopAllEffects();
        _backend->stopMusic();
    }
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new back end knows nothing of earlier settings, so both volumes are pushed to it at once.
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

std::string AudioEngine::resolve(const std::string& file) const {
    if (file.empty()) {
        return {};
    }
    return FileUtils::getInstance()->fullPathForFilename(file);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) {
        _backend->preloadMusic(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty()) {
        // Replacing the music with nothing: what played stops, nothing new starts.
        _backend->stopMusic();
        return;
    }
    _backend->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    _backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    _backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    _backend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return _backend->isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) {
        _backend->preloadEffect(path);
    }
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = resolve(file);
    if (path.empty()) {
        return 0;
    }
    // The id is used up even if the back end then refuses the file, so a failed start leaves a gap
    // in the numbering.
    unsigned id = ++_lastEffectId;
    if (id == 0) { // wrapped around: 0 means "none"
        id = ++_lastEffectId;
    }
    pan = clampPan(pan);
    gain = clampVolume(gain);
    if (!_backend->playEffect(id, path, loop, pitch, pan, gain)) {
        return 0;
    }
    return id;
}

// Zero must not pass: the mixer back end marks unused channels with id 0 and would match them all.
void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) {
        _backend->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    _backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    _backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    _backend->resumeAllEffects();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so the getter reports what was applied: setting 1.5 reads back
    // as 1.
    _musicVolume = clampVolume(volume);
    _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    _backend->setEffectsVolume(_effectsVolume);
}

} // namespace engine
