/*
 * Pins down how table rows become records when values are missing, malformed or of the wrong JSON
 * type. The first group reads one mixed row through RecordReader, one kind of value at a time; the
 * second builds real records and lists to show that they apply the same rules to their own keys.
 * Bad input gives a zero, an empty text or an empty list instead of an error, so a broken row
 * still yields a usable record. Parsed documents stay in named variables while readers and rows
 * refer to them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Entity/ClothChips.h"
#include "Entity/ClothClassList.h"
#include "Entity/Decoration.h"
#include "Entity/Fastener.h"
#include "Entity/GMaterial.h"
#include "Entity/Path.h"
#include "Entity/RecordReader.h"
#include "Entity/Role.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"

namespace {

// One row holding every case, keyed by what it holds.
constexpr const char* kRow = R"json({
    "int": 3, "negative": -7, "quoted": "3", "decimal": 3.5, "bool": true, "big": 4294967296,
    "text": "imgs/a.png", "number": 12, "null": null, "object": {"x": 1}, "list": [1, 2],
    "flagTwo": 2, "flagMinus": -1, "flagZero": 0, "flagFalse": false,
    "scale": 150, "scale85": 85, "delay": 15,
    "point": "{120,45}", "pointHalf": "{7}", "pointWord": "left", "pointDecimal": "{-1.5,2.25}",
    "ids": "{2,5}", "idsGap": "{2,,5}", "idsEmpty": "{}", "idsNull": "null", "idsBare": "2,5",
    "dots": "[1,2,3,4]", "dotsGap": "[3,,5]", "dotsEmpty": "[]", "dotsNothing": "", "dotsOdd": "(-2, 7x)",
    "dotsOne": "["
})json";

// The document is moved out to the caller, as rapidjson documents cannot be copied. The caller
// must keep it alive for as long as it uses values from it.
rapidjson::Document parse(const char* text) {
    rapidjson::Document document;
    document.Parse(text);
    return document;
}

} // namespace

TEST(RecordReaderTest, IntegersReadOnlyFromJsonIntegersInRange) {
    const rapidjson::Document row = parse(kRow);
    const RecordReader read(row);
    // There is no conversion between types: 3.5 is not cut to 3, the text "3" is not parsed and
    // true is not 1. 4294967296 lies outside the int range and reads 0, and keys are
    // case-sensitive, so "Int" does not find "int".
    const std::pair<const char*, int> cases[] = {
        {"int", 3},  {"negative", -7}, {"quoted", 0}, {"decimal", 0}, {"bool", 0}, {"big", 0},
        {"null", 0}, {"object", 0},    {"list", 0},   {"absent", 0},  {"Int", 0},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(read.readInt(key), expected) << key;
    }
}

TEST(RecordReaderTest, TextReadsOnlyFromJsonStrings) {
    const rapidjson::Document row = parse(kRow);
    const RecordReader read(row);
    EXPECT_EQ(read.readText("text"), "imgs/a.png");
    for (const char* key : {"number", "null", "object", "list", "bool", "absent"}) {
        EXPECT_EQ(read.readText(key), "") << key;
    }
}

TEST(RecordReaderTest, FlagsAndFractions) {
    const rapidjson::Document row = parse(kRow);
    const RecordReader read(row);
    // A flag is a positive integer: 2 is true, while 0 and -1 are false. Even a JSON true reads as
    // false, because it is not an integer.
    const std::pair<const char*, bool> flags[] = {
        {"flagTwo", true},    {"flagMinus", false}, {"flagZero", false},
        {"flagFalse", false}, {"bool", false},      {"absent", false},
    };
    for (const auto& [key, expected] : flags) {
        EXPECT_EQ(read.readFlag(key), expected) << key;
    }
    // The tables store fractions as whole numbers, so 150 percent becomes 1.5 and 15 tenths become
    // 1.5. A decimal such as 3.5 fails the integer rule first and ends as 0, not 0.035.
    EXPECT_FLOAT_EQ(read.readPercent("scale"), 1.5f);
    EXPECT_FLOAT_EQ(read.readPercent("scale85"), 0.85f);
    EXPECT_FLOAT_EQ(read.readPercent("absent"), 0.0f);
    EXPECT_FLOAT_EQ(read.readPercent("decimal"), 0.0f);
    EXPECT_FLOAT_EQ(read.readTenths("delay"), 1.5f);
    EXPECT_FLOAT_EQ(read.readTenths("absent"), 0.0f);
}

TEST(RecordReaderTest, BracePointsAndSizes) {
    const rapidjson::Document row = parse(kRow);
    const RecordReader read(row);
    // A point is a text in braces. What can be read is kept and the rest stays 0, so "{7}" gives
    // (7, 0), while "left" and the JSON number 12 give (0, 0).
    const std::pair<const char*, engine::Vec2> cases[] = {
        {"point", {120, 45}}, {"pointHalf", {7, 0}}, {"pointWord", {0, 0}},
        {"number", {0, 0}},   {"absent", {0, 0}},    {"pointDecimal", {-1.5f, 2.25f}},
    };
    for (const auto& [key, expected] : cases) {
        const engine::Vec2 point = read.readPoint(key);
        EXPECT_FLOAT_EQ(point.x, expected.x) << key;
        EXPECT_FLOAT_EQ(point.y, expected.y) << key;
    }
    // Sizes use the same text form, with the first number as width and the second as height.
    const engine::Size size = read.readSize("point");
    EXPECT_FLOAT_EQ(size.width, 120);
    EXPECT_FLOAT_EQ(size.height, 45);
}

TEST(RecordReaderTest, IdListsAndDotLists) {
    const rapidjson::Document row = parse(kRow);
    const RecordReader read(row);
    // Id lists need their braces: "2,5" without them is empty, as are "{}" and "null". A gap
    // between commas keeps its place as 0, so "{2,,5}" has three elements.
    const std::pair<const char*, std::vector<int>> ids[] = {
        {"ids", {2, 5}}, {"idsGap", {2, 0, 5}}, {"idsEmpty", {}}, {"idsNull", {}},
        {"idsBare", {}}, {"absent", {}},        {"number", {}},
    };
    for (const auto& [key, expected] : ids) {
        EXPECT_EQ(read.readIdList(key), expected) << key;
    }
    // Dot lists differ from id lists: the outer characters need not be square brackets, so "(-2,
    // 7x)" gives -2 and 7. What is left is split even when nothing is left, which is why "[]" and
    // "[" give a single 0, while an empty text gives no elements.
    const std::pair<const char*, std::vector<int>> dots[] = {
        {"dots", {1, 2, 3, 4}}, {"dotsGap", {3, 0, 5}}, {"dotsEmpty", {0}}, {"dotsNothing", {}},
        {"absent", {}},         {"dotsOdd", {-2, 7}},   {"dotsOne", {0}},   {"number", {}},
    };
    for (const auto& [key, expected] : dots) {
        EXPECT_EQ(read.readDotList(key), expected) << key;
    }
}

// Arrays, texts, numbers and null as rows: every kind reads empty, no
// assertion of the JSON library fires.
TEST(RecordReaderTest, RowsThatAreNotObjectsHaveNoKeys) {
    const rapidjson::Document rows = parse(R"([[1,2], "ID", 5, null, true])");
    // GetArray below asserts on anything that is not an array, so a failed parse has to stop the
    // test here.
    ASSERT_TRUE(rows.IsArray());
    for (const rapidjson::Value& row : rows.GetArray()) {
        const RecordReader read(row);
        EXPECT_EQ(read.readInt("ID"), 0);
        EXPECT_EQ(read.readText("ID"), "");
        EXPECT_FALSE(read.readFlag("ID"));
        EXPECT_FLOAT_EQ(read.readPercent("ID"), 0.0f);
        EXPECT_FLOAT_EQ(read.readPoint("ID").x, 0.0f);
        EXPECT_TRUE(read.readIdList("ID").empty());
        EXPECT_TRUE(read.readDotList("ID").empty());
    }
}

TEST(RecordReadingTest, RecordsApplyTheRulesToTheirOwnKeys) {
    const rapidjson::Document rows = parse(R"([
        {"ID": 4, "IsLock": 2, "LockType": 1, "Key": "MAT_4"},
        {"ID": 5, "IsLock": -1},
        {"DecorationID": 9, "IsLock": -1},
        {"ID": 2, "AniIconScale": 150, "Hole3": "{10,-4}"},
        {"ID": 3},
        {"ClothID": 7, "Index": 2, "Dots": "[1,2,3,4]"},
        {"ClothID": 7, "Index": 3, "Dots": ""},
        {"ID": 1, "Size": "{140,300}", "ClothPos": "{60,280}", "Atals": "role/r1.atlas"}
    ])");
    const GMaterial locked(rows[0]);
    EXPECT_TRUE(locked.IsLock);
    EXPECT_EQ(locked.LockType, 1);
    EXPECT_EQ(locked.Key, "MAT_4");
    // The same key is read by two rules. A material keeps IsLock as a flag, so -1 means not
    // locked; a decoration keeps the number itself, so -1 survives.
    EXPECT_FALSE(GMaterial(rows[1]).IsLock);
    EXPECT_EQ(Decoration(rows[2]).IsLock, -1);

    const Fastener scaled(rows[3]);
    EXPECT_FLOAT_EQ(scaled.AniIconScale, 1.5f);
    EXPECT_FLOAT_EQ(scaled.Hole3.y, -4.0f);
    // A missing scale is 0, not 1; code that draws with it has to expect that.
    EXPECT_FLOAT_EQ(Fastener(rows[4]).AniIconScale, 0.0f);

    EXPECT_EQ(ClothChips(rows[5]).Dots.size(), 4u);
    EXPECT_TRUE(ClothChips(rows[6]).Dots.empty());

    const Role role(rows[7]);
    EXPECT_FLOAT_EQ(role.Size.width, 140);
    EXPECT_FLOAT_EQ(role.Size.height, 300);
    EXPECT_FLOAT_EQ(role.ClothPos.x, 60);
    EXPECT_EQ(role.Atals, "role/r1.atlas");
}

TEST(RecordReadingTest, AGarmentRowWithoutKeysIsZerosAndEmptyTexts) {
    // The word "null" inside quotes is an ordinary JSON string, yet as an id list it has no braces
    // and so holds no buttons.
    const rapidjson::Document row = parse(R"({"ID": 8, "ButtonIDs": "null"})");
    const Cloth cloth(row);
    EXPECT_EQ(cloth.ID, 8);
    EXPECT_EQ(cloth.Icon, "");
    EXPECT_EQ(cloth.Price, 0);
    EXPECT_TRUE(cloth.ButtonIDs.empty());
    EXPECT_EQ(cloth.UIWidget, "");
}

TEST(RecordReadingTest, ARootThatIsNotAnArrayGivesNoRecords) {
    // The last text is a JSON string whose content looks like a table; it is not parsed a second
    // time, so it counts as no array either.
    for (const char* text : {R"({"ID": 1})", "null", "5", R"("[{\"ID\":1}]")"}) {
        const rapidjson::Document table = parse(text);
        // The same document fills all six table slots, so each kind of record meets the wrong
        // root.
        const ClothClassList catalogue({&table, &table, &table, &table, &table, &table});
        EXPECT_EQ(catalogue.getClothByID(1), nullptr) << text;
        EXPECT_EQ(catalogue.getMaterialByID(1), nullptr) << text;
        EXPECT_EQ(RoleList(&table).getRoleByID(1), nullptr) << text;
        EXPECT_EQ(SoundList(&table).getSoundByID(1), nullptr) << text;
    }
    // With no tables given at all, the catalogue still answers lookups with empty results.
    const ClothClassList empty(ClothClassList::Tables{});
    EXPECT_TRUE(empty.getClothItemsByClass(0).empty());
    // The temporary document lives until the end of this statement, long enough for the record to
    // be built and its field read.
    EXPECT_EQ(Path(parse("[]"), {}).PathID, 0);
}
