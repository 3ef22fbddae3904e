/*
 * Builds the garment catalogue from six config tables and answers lookups on it. The default
 * constructor gathers the table pointers and hands them to the Tables constructor, which turns the
 * rows into owned records; the queries after that only read. Pointers given out belong to the
 * catalogue and must not outlive it.
 */
#include "Entity/ClothClassList.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"

namespace {
// Only collects pointers; the rows are parsed by the constructor that receives them.
ClothClassList::Tables configTables() {
    const ConfigDataCenter* config = ConfigDataCenter::getInstance();
    ClothClassList::Tables tables;
    tables.cloth = config->cloth();
    tables.material = config->material();
    tables.chips = config->chips();
    tables.fastener = config->fastener();
    tables.decoration = config->decoration();
    tables.avatar = config->avatar();
    return tables;
}
} // namespace

ClothClassList::ClothClassList() : ClothClassList(configTables()) {}

// Fabrics and fasteners are looked up by id alone and sit in maps. The other four tables are also
// selected by class or garment, so they sit in vectors that are scanned.
ClothClassList::ClothClassList(const Tables& tables)
    : _cloths(RecordTable::readAll<Cloth>(tables.cloth)),
      _materials(RecordTable::readById<GMaterial>(tables.material, [](const GMaterial& m) { return m.ID; })),
      _chips(RecordTable::readAll<ClothChips>(tables.chips)),
      _fasteners(RecordTable::readById<Fastener>(tables.fastener, [](const Fastener& f) { return f.ID; })),
      _decorations(RecordTable::readAll<Decoration>(tables.decoration)),
      _avatars(RecordTable::readAll<Avatar>(tables.avatar)) {}

// A linear scan; if two garments share an id, the earlier one in the list is returned.
const Cloth* ClothClassList::getClothByID(int id) const {
    return RecordTable::findFirst(_cloths, [id](const Cloth& cloth) { return cloth.ID == id; });
}

// A class without garments gives an empty vector, so callers can loop over the result without a
// null test.
std::vector<const Cloth*> ClothClassList::getClothItemsByClass(int classID) const {
    return RecordTable::selectByIndex(_cloths,
                                      [classID](const Cloth& cloth) { return cloth.ClassID == classID; });
}

const GMaterial* ClothClassList::getMaterialByID(int id) const {
    return RecordTable::findById(_materials, id);
}

// Index numbers the pieces of a garment from 1, so sorting by it gives the cutting order.
std::vector<const ClothChips*> ClothClassList::getClothChipsByClothID(int clothID) const {
    return RecordTable::selectByIndex(_chips,
                                      [clothID](const ClothChips& chip) { return chip.ClothID == clothID; });
}

// Index alone is not unique, as every garment counts its pieces from 1. Asking for garment 2,
// index 1 must skip piece 1 of garment 3, hence the test on both values.
const ClothChips* ClothClassList::getClothChipsByIndex(int clothID, int index) const {
    return RecordTable::findFirst(_chips, [clothID, index](const ClothChips& chip) {
        return chip.ClothID == clothID && chip.Index == index;
    });
}

const Fastener* ClothClassList::getFastenerByID(int id) const {
    return RecordTable::findById(_fasteners, id);
}

std::vector<const Decoration*> ClothClassList::getDecorationByClass(int classID) const {
    return RecordTable::selectByIndex(_decorations,
                                      [classID](const Decoration& item) { return item.ClassID == classID; });
}

const Decoration* ClothClassList::getDecorationByID(int id) const {
    return RecordTable::findFirst(_decorations,
                                  [id](const Decoration& item) { return item.DecorationID == id; });
}

std::vector<const Avatar*> ClothClassList::getAvatarClass(int classID) const {
    return RecordTable::selectByIndex(_avatars,
                                      [classID](const Avatar& item) { return item.ClassID == classID; });
}

const Avatar* ClothClassList::getAvatarByID(int id) const {
    return RecordTable::findFirst(_avatars, [id](const Avatar& item) { return item.AvatarID == id; });
}
