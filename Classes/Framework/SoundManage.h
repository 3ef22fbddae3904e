#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// A sound id: the "SoundID" of a row of the sound table.
using RES_SOUND_ID = int;

// Music and effects by sound id, and the player's sound switch (saved as
// IS_SOUND_ON). With sound off nothing plays, but the looping effect a
// screen asked for is remembered.
class SoundManage : public wex::Singleton<SoundManage, engine::Ref> {
public:
    // No value: the id has no sound record.
    using SoundLookup = std::function<std::optional<std::string>(RES_SOUND_ID)>;

    // Reads the switch from the save store, default on.
    SoundManage();

    bool isSoundOn() const { return _soundOn; }
    void setSoundOn(bool on);

    void playMusic(RES_SOUND_ID id);
    void stopMusic();
    // track makes it the current effect; track and loop together keep it
    // among the looping effects.
    void playSound(RES_SOUND_ID id, bool track, bool loop);
    void stopSound();
    void stopAllSound();
    // Non-zero: switching sound on starts music 4 instead of 3.
    void setDefaultScene(int scene) { _defaultScene = scene; }

    // Lifecycle: the music pauses in the background and resumes in the
    // foreground only while sound is on.
    void pauseForBackground();
    void resumeForForeground();

    // Where sound files come from: the game's sound list unless replaced.
    void setSoundLookup(SoundLookup lookup);

    unsigned currentEffectId() const { return _curEffectID; }
    RES_SOUND_ID currentSoundId() const { return _curSoundID; }
    bool currentLoops() const { return _curLoop; }
    const std::map<RES_SOUND_ID, unsigned>& loopEffects() const { return _loopEffects; }

private:
    bool _soundOn;
    unsigned _curEffectID = 0;
    bool _curLoop = false;
    RES_SOUND_ID _curSoundID = 0;
    std::map<RES_SOUND_ID, unsigned> _loopEffects;
    int _defaultScene = 0;
    SoundLookup _lookup;
};
