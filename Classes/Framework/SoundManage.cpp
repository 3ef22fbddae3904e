/*
 * Plays music and effects through the engine and obeys the saved sound switch. A replaceable
 * lookup turns a sound id into a file, and an id without a record plays nothing. For a tracked
 * effect the id, the loop flag and the engine's effect number are remembered, so that setSoundOn
 * can stop it and later start it again.
 */
#include "Framework/SoundManage.h"

#include "Entity/SoundList.h"
#include "Framework/SaveManage.h"
#include "engine/audio/AudioEngine.h"

namespace {
engine::AudioEngine& audio() {
    return *engine::AudioEngine::getInstance();
}
} // namespace

SoundManage::SoundManage()
    : _soundOn(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, true)),
      _lookup(&SoundList::lookupSoundFile) {}

void SoundManage::setSoundLookup(SoundLookup lookup) {
    _lookup = lookup ? std::move(lookup) : SoundLookup(&SoundList::lookupSoundFile);
}

void SoundManage::setSoundOn(bool on) {
    const bool wasOn = _soundOn;
    // Set before the playSound call below, which checks the switch and with sound off would only
    // note the request.
    _soundOn = on;
    if (wasOn) {
        if (audio().isBackgroundMusicPlaying()) {
            audio().stopBackgroundMusic();
        }
        // _curEffectID keeps its value here, because a non-zero one is what lets the other branch
        // restart a looping effect when sound comes back.
        audio().stopEffect(_curEffectID);
    } else {
        if (on) {
            const std::optional<std::string> music = _lookup(_defaultScene != 0 ? 4 : 3);
            if (music) {
                audio().playBackgroundMusic(*music, true);
            }
        }
        if (_curEffectID != 0 && _curLoop) {
            playSound(_curSoundID, true, true);
        }
    }
    SaveManage::getInstance()->setBoolSave(IS_SOUND_ON, _soundOn);
}

void SoundManage::playMusic(RES_SOUND_ID id) {
    if (!_soundOn) {
        return;
    }
    const std::optional<std::string> file = _lookup(id);
    if (file) {
        audio().playBackgroundMusic(*file, true);
    }
}

void SoundManage::stopMusic() {
    audio().stopBackgroundMusic();
}

void SoundManage::playSound(RES_SOUND_ID id, bool track, bool loop) {
    if (!_soundOn) {
        // No effect is started, so only the request is noted and _curEffectID stays as it was.
        if (track) {
            _curLoop = loop;
            _curSoundID = id;
        }
        return;
    }
    const std::optional<std::string> file = _lookup(id);
    if (!file) {
        return;
    }
    const unsigned effectId = audio().playEffect(*file, loop, 1.0f, 0.0f, 1.0f);
    if (track) {
        _curEffectID = effectId;
        _curLoop = loop;
        _curSoundID = id;
        if (loop) {
            _loopEffects.emplace(id, effectId);
        }
    }
}

void SoundManage::stopSound() {
    if (_soundOn && _curEffectID != 0) {
        audio().stopEffect(_curEffectID);
        // Zero marks that there is no current effect, so switching sound off and on again does not
        // revive one that was stopped here.
        _curEffectID = 0;
    }
    audio().stopAllEffects();
}

void SoundManage::stopAllSound() {
    for (const auto& [soundId, effectId] : _loopEffects) {
        audio().stopEffect(effectId);
    }
    _loopEffects.clear();
    audio().stopAllEffects();
}

void SoundManage::pauseForBackground() {
    audio().pauseBackgroundMusic();
}

void SoundManage::resumeForForeground() {
    if (_soundOn) {
        audio().resumeBackgroundMusic();
    }
}
