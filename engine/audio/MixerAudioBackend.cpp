/*
 * Maps engine effect ids onto a fixed set of SDL_mixer channels and caches loaded sounds by path.
 * An effect is loaded or found in the cache, given a free channel, and recorded there with its
 * gain so that later stops and volume changes can find it. Object lifetime brackets the device:
 * open() acquires SDL audio before constructing, and the destructor releases it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/StereoLevels.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Upper limit on effects sounding at once; a further one is refused, not swapped for an older one.
constexpr int kChannelCount = 32;

// Scales 0..1 to the mixer's range of 0 to 128, rounding to nearest: 0.5 gives 64.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio: no audio device: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // On failure the steps already taken are undone in reverse, since no object exists whose
    // destructor could do it.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("audio: cannot open the audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : _channels(kChannelCount) {
    Mix_AllocateChannels(kChannelCount);
}

// Order matters: playback halts before the sounds it reads are freed, and the sounds are freed
// before the device closes.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, music] : _music) {
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudioBackend::loadMusic(const std::string& path) {
    auto found = _music.find(path);
    if (found != _music.end()) {
        return found->second;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        logWarning("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // Only successful loads are cached, so a file that failed is tried, and logged, again on the
    // next request.
    _music[path] = music;
    return music;
}

Mix_Chunk* MixerAudioBackend::loadChunk(const std::string& path) {
    auto found = _chunks.find(path);
    if (found != _chunks.end()) {
        return found->second;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        logWarning("audio: cannot open effect %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    // The mixer does not free the stream when decoding fails, so we close it ourselves.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    // The chunk holds its own decoded samples, so the stream can be closed whether or not decoding
    // worked.
    SDL_RWclose(file);
    if (!chunk) {
        logWarning("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks[path] = chunk;
    return chunk;
}

void MixerAudioBackend::preloadMusic(const std::string& path) {
    loadMusic(path);
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music) {
        // The old music stops even when the new file fails, which keeps the promise that a play
        // request replaces what was playing.
        Mix_HaltMusic();
        return false;
    }
    // For music the count is the number of plays, so 1 plays once; for channels below it is the
    // number of repeats, so 0 plays once.
    return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    // The mixer still reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

void MixerAudioBackend::preloadEffect(const std::string& path) {
    loadChunk(path);
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float /*pitch*/,
                                   float pan, float gain) {
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) {
        return false;
    }
    // Channel -1 asks for any free one; the result is negative when all are busy.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) {
        return false;
    }
    // This must precede applyChannelVolume, which reads the gain stored here. The volume is set on
    // each start because a channel keeps the level of its previous effect.
    _channels[channel] = {id, gain};
    applyChannelVolume(channel);
    // Full levels on both sides take the panning off the channel again.
    const StereoLevels levels = StereoLevels::forPan(pan);
    // A pan of 0.5 gives left 128 and right 255.
    Mix_SetPanning(channel, levels.left, levels.right);
    return true;
}

// An id stays recorded after its effect ends by itself, until the channel is reused; halting the
// idle channel then changes nothing.
void MixerAudioBackend::stopEffect(unsigned id) {
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].effectId == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            _channels[channel].effectId = 0;
        }
    }
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (Channel& channel : _channels) {
        channel.effectId = 0;
    }
}

void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        applyChannelVolume(static_cast<int>(channel));
    }
}

void MixerAudioBackend::applyChannelVolume(int channel) {
    // Effects volume 0.5 with gain 0.5 gives 0.25, which is mixer level 32.
    Mix_Volume(channel, toMixerVolume(_effectsVolume * _channels[channel].gain));
}

} // namespace engine
