#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

// The file of a sound id, read straight from "config/Sound.json" (the first
// row with that "SoundID" wins). Stands in until the sound list of the game
// data answers the same question.
class SoundTable {
public:
    // No value when the table has no row for the id; an empty text when
    // the row's "MusicFile" is "null"; else "AndroidFile" + "MusicFile" + ".ogg".
    static std::optional<std::string> soundFile(int soundId);
    // The same, in a given table document.
    static std::optional<std::string> soundFileIn(const rapidjson::Value* table, int soundId);
};
