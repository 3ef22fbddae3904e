#pragma once

#include <string>

#include <rapidjson/document.h>

// One sound, a row of "config/Sound.json".
class Sound {
public:
    explicit Sound(const rapidjson::Value& row);

    // "AndroidFile" + "MusicFile" + ".ogg"; empty when "MusicFile" is "null".
    std::string soundFile() const;

    int SoundID = 0;
    // Folder prefix with its closing slash.
    std::string AndroidFile;
    // Name without extension; "null": the id has no file.
    std::string MusicFile;
};
