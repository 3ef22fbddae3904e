/*
 * These tests check how a catalogue of garments, materials, pieces, fasteners, decorations and
 * avatars answers lookups by id and by class. The fixture builds it from small tables with
 * repeated ids and shuffled indices. Lookups by id return the first row of an id, while class
 * queries return all matching rows sorted by Index. That makes row order in the tables part of
 * what is tested.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "TableFolder.h"

namespace {

// Collects one field of each record in the order given, so a whole query result can be compared
// with a plain list. The field is a member pointer such as &Cloth::Index.
template <typename Record, typename Field>
std::vector<int> fieldsOf(const std::vector<const Record*>& records, Field field) {
    std::vector<int> values;
    for (const Record* record : records) {
        values.push_back(record->*field);
    }
    return values;
}

class Catalogue : public testing::Test {
protected:
    // The tables are filled by position: garments, materials, pieces, fasteners, decorations,
    // avatars. Repeated ids carry different values, such as "first" and "second", so a test can
    // tell which row answered.
    Catalogue()
        : catalogue(ClothClassList::Tables{
              folder.table(R"([
                  {"ID": 1, "ClassID": 1, "Index": 3, "Icon": "first"},
                  {"ID": 2, "ClassID": 2, "Index": 0},
                  {"ID": 3, "ClassID": 1, "Index": 1},
                  {"ID": 1, "ClassID": 1, "Index": 9, "Icon": "second"},
                  {"ID": 4, "ClassID": 1, "Index": 2}
              ])"),
              folder.table(R"([{"ID": 5, "Key": "first"}, {"ID": 6}, {"ID": 5, "Key": "second"}])"),
              folder.table(R"([
                  {"ClothID": 7, "Index": 2, "Icon": "b"},
                  {"ClothID": 8, "Index": 1},
                  {"ClothID": 7, "Index": 1, "Icon": "a"},
                  {"ClothID": 7, "Index": 2, "Icon": "b again"}
              ])"),
              folder.table(R"([{"ID": 2, "SewingCount": 4}, {"ID": 2, "SewingCount": 8}])"),
              folder.table(R"([
                  {"DecorationID": 30, "ClassID": 0, "Index": 2},
                  {"DecorationID": 31, "ClassID": 0, "Index": 0, "ItemKey": "first"},
                  {"DecorationID": 31, "ClassID": 1, "Index": 0, "ItemKey": "second"},
                  {"DecorationID": 32, "ClassID": 0, "Index": 1}
              ])"),
              folder.table(R"([
                  {"AvatarID": 40, "ClassID": 3, "Index": 1},
                  {"AvatarID": 41, "ClassID": 3, "Index": 0, "ItemKey": "first"},
                  {"AvatarID": 41, "ClassID": 4, "Index": 0, "ItemKey": "second"}
              ])"),
          }) {}

    // Must stay above the catalogue: members are built in this order, and the catalogue's tables
    // are made by the folder.
    TableFolder folder;
    ClothClassList catalogue;
};

} // namespace

TEST_F(Catalogue, VectorsKeepEveryRowAndAnswerWithTheFirst) {
    ASSERT_NE(catalogue.getClothByID(1), nullptr);
    EXPECT_EQ(catalogue.getClothByID(1)->Icon, "first");
    EXPECT_EQ(catalogue.getDecorationByID(31)->ItemKey, "first");
    EXPECT_EQ(catalogue.getAvatarByID(41)->ItemKey, "first");
    // The later rows are still in the vectors, so class queries see them.
    EXPECT_EQ(catalogue.getClothItemsByClass(1).size(), 4u);
    // Decoration 31 has a row in class 0 and another in class 1. The lookup by id gives the class
    // 0 row, so the second one shows up only in this query.
    EXPECT_EQ(fieldsOf(catalogue.getDecorationByClass(1), &Decoration::DecorationID), std::vector<int>{31});
}

TEST_F(Catalogue, MapsKeepOnlyTheFirstRowOfAnId) {
    EXPECT_EQ(catalogue.getMaterialByID(5)->Key, "first");
    EXPECT_EQ(catalogue.getFastenerByID(2)->SewingCount, 4);
    // Material 6 has no Key, and the row is kept all the same.
    EXPECT_NE(catalogue.getMaterialByID(6), nullptr);
}

TEST_F(Catalogue, ClassQueriesComeBackSortedByIndex) {
    // Garment 1 appears in class 1 with Index 3 and again with Index 9. Sorted by Index, the ids
    // therefore run 3, 4, 1, 1, as the next check expects.
    EXPECT_EQ(fieldsOf(catalogue.getClothItemsByClass(1), &Cloth::Index), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(fieldsOf(catalogue.getClothItemsByClass(1), &Cloth::ID), (std::vector<int>{3, 4, 1, 1}));
    // Decorations 31, 32 and 30 have the indices 0, 1 and 2, the reverse of neither their ids nor
    // their table order.
    EXPECT_EQ(fieldsOf(catalogue.getDecorationByClass(0), &Decoration::DecorationID),
              (std::vector<int>{31, 32, 30}));
    EXPECT_EQ(fieldsOf(catalogue.getAvatarClass(3), &Avatar::AvatarID), (std::vector<int>{41, 40}));
    // Garment 7 has two pieces with Index 2, and the query keeps both.
    EXPECT_EQ(fieldsOf(catalogue.getClothChipsByClothID(7), &ClothChips::Index), (std::vector<int>{1, 2, 2}));
}

TEST_F(Catalogue, UnknownIdsAndClassesFindNothing) {
    // A failed lookup of one record gives null, while a failed query for many gives an empty list,
    // so callers need a null check only for the former.
    EXPECT_EQ(catalogue.getClothByID(99), nullptr);
    EXPECT_EQ(catalogue.getMaterialByID(99), nullptr);
    EXPECT_EQ(catalogue.getFastenerByID(99), nullptr);
    EXPECT_EQ(catalogue.getDecorationByID(99), nullptr);
    EXPECT_EQ(catalogue.getAvatarByID(99), nullptr);
    EXPECT_TRUE(catalogue.getClothItemsByClass(42).empty());
    EXPECT_TRUE(catalogue.getDecorationByClass(42).empty());
    EXPECT_TRUE(catalogue.getAvatarClass(42).empty());
    EXPECT_TRUE(catalogue.getClothChipsByClothID(42).empty());
}

TEST_F(Catalogue, PiecesByGarmentAndIndex) {
    ASSERT_NE(catalogue.getClothChipsByIndex(7, 2), nullptr);
    // Two rows match garment 7 and Index 2, "b" and "b again"; the earlier one wins.
    EXPECT_EQ(catalogue.getClothChipsByIndex(7, 2)->Icon, "b");
    EXPECT_EQ(catalogue.getClothChipsByIndex(7, 1)->Icon, "a");
    EXPECT_EQ(catalogue.getClothChipsByIndex(7, 3), nullptr);
    // Index 2 exists, but for garment 7 only. Both numbers have to match.
    EXPECT_EQ(catalogue.getClothChipsByIndex(8, 2), nullptr);
}
