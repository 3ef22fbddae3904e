#pragma once

#include <map>
#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Avatar.h"
#include "Entity/Cloth.h"
#include "Entity/ClothChips.h"
#include "Entity/Decoration.h"
#include "Entity/Fastener.h"
#include "Entity/GMaterial.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// The garment catalogue: garments, fabrics, cut pieces, buttons, stickers
// and outfit items. Lookups give the record or null; class queries come back
// sorted by Index.
class ClothClassList : public wex::Singleton<ClothClassList, engine::Ref> {
public:
    // The six tables of a catalogue; a null or non-array table has no rows.
    struct Tables {
        const rapidjson::Value* cloth = nullptr;
        const rapidjson::Value* material = nullptr;
        const rapidjson::Value* chips = nullptr;
        const rapidjson::Value* fastener = nullptr;
        const rapidjson::Value* decoration = nullptr;
        const rapidjson::Value* avatar = nullptr;
    };

    // Reads the tables of "config/".
    ClothClassList();
    explicit ClothClassList(const Tables& tables);

    const Cloth* getClothByID(int id) const;
    std::vector<const Cloth*> getClothItemsByClass(int classID) const;
    const GMaterial* getMaterialByID(int id) const;
    std::vector<const ClothChips*> getClothChipsByClothID(int clothID) const;
    const ClothChips* getClothChipsByIndex(int clothID, int index) const;
    const Fastener* getFastenerByID(int id) const;
    std::vector<const Decoration*> getDecorationByClass(int classID) const;
    const Decoration* getDecorationByID(int id) const;
    std::vector<const Avatar*> getAvatarClass(int classID) const;
    const Avatar* getAvatarByID(int id) const;

private:
    std::vector<std::unique_ptr<Cloth>> _cloths;
    std::map<int, std::unique_ptr<GMaterial>> _materials;
    std::vector<std::unique_ptr<ClothChips>> _chips;
    std::map<int, std::unique_ptr<Fastener>> _fasteners;
    std::vector<std::unique_ptr<Decoration>> _decorations;
    std::vector<std::unique_ptr<Avatar>> _avatars;
};
