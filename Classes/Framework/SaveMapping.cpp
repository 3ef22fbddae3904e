/*
 * Translates a save id into the key its value is stored under, using the id as an array index.
 */
#include "Framework/SaveMapping.h"

#include <iterator>

#include "engine/base/Log.h"

// Each position must equal its SAVE_ID value, as with SAVE_ID_INT_COIN at 3. Changing a text cuts
// off values already saved under it.
const char* const em_save_mapping[10] = {
    "",
    "IS_SOUND_ON",
    "SAVE_ID_BOOL_IS_FIRST_INSTALL",
    "SAVE_ID_INT_COIN",
    "SAVE_ID_INT_AVATAR_SUITID",
    "SAVE_ID_INT_AVATAR_COATID",
    "SAVE_ID_INT_AVATAR_PANTSID",
    "SAVE_ID_INT_AVATAR_CATID",
    "SAVE_ID_INT_AVATAR_ITEMID",
    "SAVE_ID_INT_GAME_DAYS",
};

std::string SaveMapping::getSaveKey(SAVE_ID id) {
    const int index = static_cast<int>(id);
    if (index < 1 || index >= static_cast<int>(std::size(em_save_mapping))) {
        engine::logWarning("SaveMapping: no save key for id %d", index);
        return {};
    }
    return em_save_mapping[index];
}
