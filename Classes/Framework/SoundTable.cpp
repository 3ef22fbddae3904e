/*
 * Finds a sound's file by scanning the table's rows from the top for its id. soundFile supplies
 * the configured table and soundFileIn does the search.
 */
#include "Framework/SoundTable.h"

#include "Framework/ConfigDataCenter.h"
#include "Framework/JsonFields.h"

std::optional<std::string> SoundTable::soundFile(int soundId) {
    return soundFileIn(ConfigDataCenter::getInstance()->sound(), soundId);
}

std::optional<std::string> SoundTable::soundFileIn(const rapidjson::Value* table, int soundId) {
    if (!JsonFields::isTable(table)) {
        return std::nullopt;
    }
    for (const rapidjson::Value& row : table->GetArray()) {
        if (JsonFields::readInt(row, "SoundID") != soundId) {
            continue;
        }
        const std::string musicFile = JsonFields::readText(row, "MusicFile");
        if (musicFile == "null") {
            return std::string();
        }
        // "AndroidFile" is put in front as it stands: "snd/" and "door" give "snd/door.ogg", with
        // no slash added.
        return JsonFields::readText(row, "AndroidFile") + musicFile + ".ogg";
    }
    return std::nullopt;
}
