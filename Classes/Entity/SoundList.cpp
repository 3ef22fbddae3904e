/*
 * Holds the sound rows and answers lookups by id, either on an instance or statically through the
 * singleton.
 */
#include "Entity/SoundList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"

SoundList::SoundList() : SoundList(ConfigDataCenter::getInstance()->sound()) {}

SoundList::SoundList(const rapidjson::Value* table) : _records(RecordTable::readAll<Sound>(table)) {}

const Sound* SoundList::getSoundByID(int id) const {
    return RecordTable::findFirst(_records, [id](const Sound& record) { return record.SoundID == id; });
}

std::optional<std::string> SoundList::lookupSoundFile(int id) {
    const Sound* sound = getInstance()->getSoundByID(id);
    if (sound == nullptr) {
        // No value means an unknown id, while a known id without a file returns an empty string.
        return std::nullopt;
    }
    return sound->soundFile();
}
