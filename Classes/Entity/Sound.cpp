/*
 * Reads a sound row and joins its parts into a file path.
 */
#include "Entity/Sound.h"

#include "Entity/RecordReader.h"

Sound::Sound(const rapidjson::Value& row) {
    const RecordReader read(row);
    SoundID = read.readInt("SoundID");
    AndroidFile = read.readText("AndroidFile");
    MusicFile = read.readText("MusicFile");
}

std::string Sound::soundFile() const {
    // Only this exact text counts; an empty name still yields a path.
    if (MusicFile == "null") {
        return {};
    }
    return AndroidFile + MusicFile + ".ogg";
}
