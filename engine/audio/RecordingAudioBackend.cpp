/*
 * Keeps audio requests as plain state and lists instead of making sound. Starting music or an
 * effect always succeeds here, whether or not the file could be played.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    _preloaded.push_back(path);
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    _music = path;
    _musicLoop = loop;
    // New music starts unpaused even if the previous music was paused.
    _musicPaused = false;
    _musicHistory.push_back(path);
    return true;
}

void RecordingAudioBackend::stopMusic() {
    // Only the current path and pause flag are reset; the loop flag and the history keep their
    // values.
    _music.clear();
    _musicPaused = false;
}

void RecordingAudioBackend::pauseMusic() {
    // Pausing with no music is ignored, so musicPaused() stays false.
    if (!_music.empty()) {
        _musicPaused = true;
    }
}

void RecordingAudioBackend::resumeMusic() {
    _musicPaused = false;
}

bool RecordingAudioBackend::isMusicPlaying() const {
    return !_music.empty() && !_musicPaused;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    _preloaded.push_back(path);
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                                       float pan, float gain) {
    _effects.push_back({id, path, loop, pitch, pan, gain, false});
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    for (Effect& effect : _effects) {
        if (effect.id == id) {
            // Stopped effects are flagged, not removed, which keeps the full start order readable.
            effect.stopped = true;
        }
    }
}

void RecordingAudioBackend::stopAllEffects() {
    for (Effect& effect : _effects) {
        effect.stopped = true;
    }
}

const RecordingAudioBackend::Effect* RecordingAudioBackend::findEffect(unsigned id) const {
    for (const Effect& effect : _effects) {
        if (effect.id == id) {
            // The pointer refers into the vector, so a later playEffect may invalidate it.
            return &effect;
        }
    }
    return nullptr;
}

} // namespace engine
