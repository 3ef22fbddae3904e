#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Sound.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// The game's sounds, in file order.
class SoundList : public wex::Singleton<SoundList, engine::Ref> {
public:
    // Reads "config/Sound.json".
    SoundList();
    explicit SoundList(const rapidjson::Value* table);

    // The first row with that id, or null.
    const Sound* getSoundByID(int id) const;

    // The sound manager's question: the file of a sound id of the game's
    // sound list, no value when the id has no row. The sound manager asks it
    // unless another lookup is installed.
    static std::optional<std::string> lookupSoundFile(int id);

private:
    std::vector<std::unique_ptr<Sound>> _records;
};
