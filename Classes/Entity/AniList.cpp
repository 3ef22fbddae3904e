/*
 * Loads the animation rows into a map keyed by id and turns an id into an armature or a movement
 * name. Both queries go through getAniByID, so an unknown id ends in null or an empty name. The
 * records belong to the list, and the pointers getAniByID gives out are only borrowed.
 */
#include "Entity/AniList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"

AniList::AniList() : AniList(ConfigDataCenter::getInstance()->animation()) {}

AniList::AniList(const rapidjson::Value* table) {
    initAniList(table);
}

void AniList::initAniList(const rapidjson::Value* table) {
    _anis = RecordTable::readById<Ani>(table, [](const Ani& ani) { return ani.ID; });
}

const Ani* AniList::getAniByID(int id) const {
    return RecordTable::findById(_anis, id);
}

engine::Armature* AniList::getAnimationArmature(int id) const {
    const Ani* ani = getAniByID(id);
    if (ani == nullptr) {
        engine::logWarning("ani is NULL");
        return nullptr;
    }
    // create is given only the armature's name, so the file that holds it has to be registered
    // first.
    engine::ArmatureDataManager::getInstance()->addArmatureFile(ani->FilePath);
    engine::Armature* armature = engine::Armature::create(ani->FileName);
    if (armature == nullptr) {
        engine::logError("assertion failed: armature %s of animation %d cannot be created",
                         ani->FileName.c_str(), id);
    }
    return armature;
}

std::string AniList::getAnimationName(int id) const {
    const Ani* ani = getAniByID(id);
    return ani == nullptr ? std::string() : ani->AniName;
}
