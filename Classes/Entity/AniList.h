#pragma once

#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "Entity/Ani.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

namespace engine {
class Armature;
}

// The frame-based armature effects by animation id; the first row of an id
// wins.
class AniList : public wex::Singleton<AniList, engine::Ref> {
public:
    // Reads "config/Ani.json".
    AniList();
    explicit AniList(const rapidjson::Value* table);

    // Replaces the records with those of the table.
    void initAniList(const rapidjson::Value* table);

    // A new armature, not yet added anywhere, or null (with a log line) when
    // the id has no row or its armature cannot be made. The row's file is
    // registered on every request.
    engine::Armature* getAnimationArmature(int id) const;
    // The row's movement name; empty for an id without a row.
    std::string getAnimationName(int id) const;
    const Ani* getAniByID(int id) const;

private:
    std::map<int, std::unique_ptr<Ani>> _anis;
};
