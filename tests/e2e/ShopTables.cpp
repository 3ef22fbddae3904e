/*
 * Loads four JSON tables of the built pack into plain rows and answers price and outfit lookups
 * from them. The private constructor does all the reading, on the first call of get(), and later
 * calls share that one read-only instance. Lookups by id hand out references to the held rows,
 * while class and part queries return sorted copies. A table that cannot be read or an id that is
 * not there records a test failure, and the caller runs on with empty or zero values.
 */
#include "ShopTables.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/FileText.h"
#include "support/HeadlessApp.h"

namespace {

rapidjson::Document readTable(const std::string& name) {
    const std::string path = testsupport::HeadlessApp::builtAssetRoot() + "/config/" + name;
    rapidjson::Document table;
    table.Parse(testsupport::readFileText(path).c_str());
    // GetArray() needs an array, so a bad table is swapped for an empty one and the constructor's
    // loops find no rows.
    if (table.HasParseError() || !table.IsArray()) {
        ADD_FAILURE() << "the table " << path << " does not read as a list of records";
        table.SetArray();
    }
    return table;
}

// An absent field and one that is not a whole number, such as 1.5 or "5", both read as 0.
int number(const rapidjson::Value& row, const char* field) {
    const auto found = row.FindMember(field);
    return found != row.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

std::string text(const rapidjson::Value& row, const char* field) {
    const auto found = row.FindMember(field);
    return found != row.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

// Stable, so rows with the same index keep their order in the table.
template <typename Row> void sortByIndex(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.index < b.index; });
}

// The row of that id; a missing one fails the test that asks.
template <typename Row> const Row& byId(const std::vector<Row>& rows, int id, const char* table) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
    if (found != rows.end()) {
        return *found;
    }
    ADD_FAILURE() << "no " << table << " " << id << " in its table";
    // ADD_FAILURE does not leave the function, so a reference that outlives the call is still
    // needed: a blank row with id 0.
    static const Row none{};
    return none;
}

} // namespace

const ShopTables& ShopTables::get() {
    static const ShopTables tables;
    return tables;
}

ShopTables::ShopTables() {
    const rapidjson::Document garments = readTable("Cloth.json");
    for (const rapidjson::Value& row : garments.GetArray()) {
        // The values follow the member order of Garment; two swapped numbers would still compile.
        _garments.push_back({number(row, "ID"), number(row, "ClassID"), number(row, "Index"),
                             number(row, "IsDefaultLock") > 0, number(row, "LockType"), text(row, "Key"),
                             number(row, "Price"), number(row, "Bonus")});
    }
    // The two tables name their key column differently. Fabrics go in first, and a row without a
    // key adds an empty string.
    for (const auto& [table, key] :
         {std::pair{"Material.json", "Key"}, std::pair{"Decoration.json", "ItemKey"}}) {
        const rapidjson::Document rows = readTable(table);
        for (const rapidjson::Value& row : rows.GetArray()) {
            _fabricAndStickerKeys.push_back(text(row, key));
        }
    }
    const rapidjson::Document outfit = readTable("Avatar.json");
    for (const rapidjson::Value& row : outfit.GetArray()) {
        _outfit.push_back({number(row, "AvatarID"), number(row, "ClassID"), number(row, "Index"),
                           number(row, "IsLock") > 0, text(row, "ItemKey"), number(row, "Price")});
    }
}

const ShopTables::Garment& ShopTables::garment(int id) const {
    return byId(_garments, id, "garment");
}

std::vector<ShopTables::Garment> ShopTables::garmentsOfClass(int classID) const {
    std::vector<Garment> rows;
    std::copy_if(_garments.begin(), _garments.end(), std::back_inserter(rows),
                 [classID](const Garment& row) { return row.classID == classID; });
    sortByIndex(rows);
    return rows;
}

std::vector<ShopTables::OutfitItem> ShopTables::outfitPart(int part) const {
    std::vector<OutfitItem> rows;
    std::copy_if(_outfit.begin(), _outfit.end(), std::back_inserter(rows),
                 [part](const OutfitItem& row) { return row.part == part; });
    sortByIndex(rows);
    return rows;
}

const ShopTables::OutfitItem& ShopTables::outfitItem(int id) const {
    return byId(_outfit, id, "outfit item");
}
