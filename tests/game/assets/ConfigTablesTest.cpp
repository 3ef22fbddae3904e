// The game's tables: strict JSON, the counts and ids the game relies on, and the cross-references
// between tables. A table that does not parse is read as empty by the game, so every one must parse.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "support/FileText.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// These are the source assets; only the last test reads the built pack.
const std::string kAssets = std::string(QM_SOURCE_DIR) + "/assets/";

// Parsed with the reader's default (strict) flags, as the game reads them.
rapidjson::Document parse(const std::string& name) {
    // A parse error is kept in the returned document rather than reported, and such a document is
    // not an array. Parse copies the strings it needs, so the temporary file text may go away
    // afterwards.
    rapidjson::Document document;
    document.Parse(testsupport::readFileText(kAssets + name).c_str());
    return document;
}

// A missing key, a string, a fraction or a number too large for int all read as 0, so an absent
// flag counts as off. The row must be a JSON object.
int integer(const rapidjson::Value& row, const char* key) {
    return row.HasMember(key) && row[key].IsInt() ? row[key].GetInt() : 0;
}

// Anything but a string reads as empty, so the checks for non-empty text also catch a missing key.
std::string text(const rapidjson::Value& row, const char* key) {
    return row.HasMember(key) && row[key].IsString() ? row[key].GetString() : "";
}

// Collects each run of digits and treats every other character as a separator: "[1,12,3]" gives 1,
// 12, 3 and "null" gives nothing. A minus sign is a separator too.
std::vector<int> numbersIn(const std::string& list) {
    std::vector<int> numbers;
    std::string digits;
    // The added comma ends a number that stands last in the text, which would otherwise stay in
    // `digits`.
    for (const char c : list + ",") {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (!digits.empty()) {
            numbers.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return numbers;
}

// Gives the tests shared read access to the tables. Rows are handed out as pointers into cached
// documents, so the cache has to outlive every use of them.
class ConfigTables : public ::testing::Test {
protected:
    static const rapidjson::Document& table(const std::string& name) {
        // Being static, the cache parses a table once for all tests in the process. Map nodes do
        // not move when other tables are added, so references and row pointers handed out earlier
        // stay valid.
        static std::map<std::string, rapidjson::Document> cache;
        auto found = cache.find(name);
        if (found == cache.end()) {
            found = cache.emplace(name, parse("config/" + name + ".json")).first;
        }
        return found->second;
    }

    // Keeps the order of the file, which the garment test relies on. A table that did not parse
    // gives no rows, so a test that merely loops over rows would check nothing; the strict table
    // test reports the parse error itself.
    static std::vector<const rapidjson::Value*> rows(const std::string& name) {
        std::vector<const rapidjson::Value*> out;
        const auto& document = table(name);
        if (document.IsArray()) {
            for (const auto& row : document.GetArray()) {
                out.push_back(&row);
            }
        }
        return out;
    }

    // Duplicate ids collapse into one and a row without the key adds 0. Comparing the set
    // therefore proves which ids exist, not that each has a single row.
    static std::set<int> ids(const std::string& name, const char* key) {
        std::set<int> out;
        for (const auto* row : rows(name)) {
            out.insert(integer(*row, key));
        }
        return out;
    }
};

// A new table has to be added here to get the strict format check.
const char* const kTables[] = {"Cloth",   "Material", "Chips",      "Fastener", "Decoration",
                               "Avatar",  "Role",     "RoleAction", "Path",     "Sound",
                               "Message", "Store",    "gather",     "Ani",      "ClothClass"};

TEST_F(ConfigTables, EveryTableIsAStrictArrayOfObjectsWithIntegerFlags) {
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        const auto& document = table(name);
        ASSERT_FALSE(document.HasParseError())
            << rapidjson::GetParseError_En(document.GetParseError()) << " at " << document.GetErrorOffset();
        // The array check comes first and is fatal because Empty and GetArray may only be called
        // on an array.
        ASSERT_TRUE(document.IsArray());
        ASSERT_FALSE(document.Empty());
        for (const auto& row : document.GetArray()) {
            ASSERT_TRUE(row.IsObject());
            for (const auto& member : row.GetObject()) {
                // The game reads flags and numbers as JSON integers only; true/false or 1.5 would read 0.
                EXPECT_TRUE(member.value.IsInt() || member.value.IsString()) << member.name.GetString();
            }
        }
    }
}

TEST_F(ConfigTables, GarmentsComeInFiveClassesOfSixNumberedBlockByBlock) {
    const auto garments = rows("Cloth");
    ASSERT_EQ(garments.size(), 30u);
    std::set<int> videoClasses, coinClasses, buttonClasses, zipperClasses;
    for (size_t i = 0; i < garments.size(); ++i) {
        const auto& row = *garments[i];
        // Ids follow row order. The row at i = 7 must have ID 8, ClassID (8 - 1) / 6 + 1 = 2 and
        // Index 7 % 6 = 1.
        const int id = static_cast<int>(i) + 1;
        SCOPED_TRACE(id);
        EXPECT_EQ(integer(row, "ID"), id);
        EXPECT_EQ(integer(row, "ClassID"), (id - 1) / 6 + 1);
        EXPECT_EQ(integer(row, "Index"), (id - 1) % 6);
        // Index 0-1 are open from day 0; the order pop-up locks only lockable garments by day.
        EXPECT_EQ(integer(row, "IsDefaultLock") != 0, integer(row, "Index") >= 2);
        // LockType 1 files the garment's class under video and any other value under coins. The
        // sets collect classes, not garments, so the sizes checked after the loop tell how many
        // classes offer each kind.
        if (integer(row, "IsDefaultLock") != 0) {
            (integer(row, "LockType") == 1 ? videoClasses : coinClasses).insert(integer(row, "ClassID"));
        }
        (integer(row, "ButtonStyle") == 0 ? buttonClasses : zipperClasses).insert(integer(row, "ClassID"));
        EXPECT_GT(integer(row, "Bonus"), 0);
        EXPECT_GE(integer(row, "LineCount"), 3);
        EXPECT_GE(integer(row, "IronBlockCount"), 1);
        EXPECT_GE(integer(row, "UseIronCount"), 1);
        EXPECT_LE(integer(row, "UseIronCount"), 6);
        EXPECT_GE(integer(row, "DecorationStand"), 0);
        EXPECT_LE(integer(row, "DecorationStand"), 2);
        EXPECT_FALSE(text(row, "UIWidget").empty());
        // The first garment of a block is skipped, so prices must rise within a class but may drop
        // from one class to the next.
        if (i % 6 != 0) {
            EXPECT_GT(integer(row, "Price"), integer(*garments[i - 1], "Price")) << "prices rise with Index";
        }
    }
    // The rows above fix the classes to 1 to 5, so a size of 5 means that each class has at least
    // one video-locked and one coin-locked garment.
    EXPECT_EQ(videoClasses.size(), 5u);
    EXPECT_EQ(coinClasses.size(), 5u);
    // Every class falls into at least one of these two sets. As 3 + 2 equals the five classes,
    // none can mix button and zipper garments.
    EXPECT_EQ(buttonClasses.size(), 3u);
    EXPECT_EQ(zipperClasses.size(), 2u);
}

TEST_F(ConfigTables, ButtonGarmentsOfferKnownFastenersAndZipperGarmentsNone) {
    const auto fasteners = ids("Fastener", "ID");
    std::set<int> holeKinds;
    for (const auto* row : rows("Fastener")) {
        holeKinds.insert(integer(*row, "HoleCount"));
        EXPECT_GT(integer(*row, "AniIconScale"), 0);
    }
    EXPECT_GE(fasteners.size(), 3u);
    // Both values have to occur among the fasteners, and no third one may.
    EXPECT_EQ(holeKinds, (std::set<int>{0, 1}));
    for (const auto* row : rows("Cloth")) {
        SCOPED_TRACE(integer(*row, "ID"));
        const std::string offered = text(*row, "ButtonIDs");
        // ButtonStyle 0 marks a button garment, as in the class check above; any other value is
        // held to the zipper rule.
        if (integer(*row, "ButtonStyle") == 0) {
            EXPECT_GE(integer(*row, "ButtonCount"), 1);
            const auto buttons = numbersIn(offered);
            EXPECT_GE(buttons.size(), 1u);
            EXPECT_LE(buttons.size(), 6u);
            for (const int id : buttons) {
                EXPECT_TRUE(fasteners.count(id)) << id;
            }
        } else {
            // The table holds the four-letter string "null" here. A JSON null or a missing key
            // would read as empty text and fail.
            EXPECT_EQ(offered, "null");
        }
    }
}

TEST_F(ConfigTables, EveryGarmentHasPiecesNumberedFromOneWhoseDotsExist) {
    std::map<int, std::vector<const rapidjson::Value*>> pieces;
    for (const auto* row : rows("Chips")) {
        // Groups the pieces by garment, whatever their order in the table.
        pieces[integer(*row, "ClothID")].push_back(row);
    }
    for (const auto* garment : rows("Cloth")) {
        const int id = integer(*garment, "ID");
        SCOPED_TRACE(id);
        const int dots = integer(*garment, "ChipPointCount");
        // Looking up a garment without pieces creates an empty list, which the next check turns
        // into a failure.
        const auto& own = pieces[id];
        ASSERT_FALSE(own.empty());
        std::vector<int> indices;
        for (const auto* piece : own) {
            indices.push_back(integer(*piece, "Index"));
            const std::string list = text(*piece, "Dots");
            // Must be fatal: front and back need a non-empty string, and two characters are the
            // least that can hold both brackets.
            ASSERT_GE(list.size(), 2u);
            EXPECT_EQ(list.front(), '[');
            EXPECT_EQ(list.back(), ']');
            const auto numbers = numbersIn(list);
            // Also protects the call to numbers.front() below, which needs at least one number.
            ASSERT_GE(numbers.size(), 3u);
            for (const int dot : numbers) {
                EXPECT_GE(dot, 1);
                // The upper bound is one more than ChipPointCount: with a count of 10, dots 1 to
                // 11 are accepted.
                EXPECT_LE(dot, dots + 1);
            }
            EXPECT_GE(integer(*piece, "MoveDir"), 0);
            EXPECT_LE(integer(*piece, "MoveDir"), 3);
            if (integer(*piece, "Index") == 1) {
                EXPECT_EQ(numbers.front(), 1) << "the scissors are guided to dot 1 first";
            }
        }
        // Pieces may be listed in any order, so the indices are sorted before being compared with
        // 1, 2, 3 and so on. A gap such as 1, 2, 4 fails at the third place and a repeat such as
        // 1, 1, 2 at the second.
        std::sort(indices.begin(), indices.end());
        for (size_t n = 0; n < indices.size(); ++n) {
            EXPECT_EQ(indices[n], static_cast<int>(n) + 1);
        }
    }
}

TEST_F(ConfigTables, CatalogueClassesHoldSixItemsEach) {
    // Describes one catalogue table: its name, the field that holds its ids and how many classes
    // it must have.
    struct Catalogue {
        const char* table;
        const char* idKey;
        int classes;
    };
    for (const Catalogue& catalogue :
         {Catalogue{"Decoration", "DecorationID", 4}, Catalogue{"Avatar", "AvatarID", 5}}) {
        SCOPED_TRACE(catalogue.table);
        std::map<int, int> perClass;
        std::set<int> seen;
        for (const auto* row : rows(catalogue.table)) {
            ++perClass[integer(*row, "ClassID")];
            EXPECT_GE(integer(*row, catalogue.idKey), 1);
            // insert reports false in `second` when the id was already there, which is how repeats
            // are found.
            EXPECT_TRUE(seen.insert(integer(*row, catalogue.idKey)).second) << "ids are unique";
        }
        // Together with the range check below, this proves that every class from 0 to classes - 1
        // is present: four distinct values within 0 to 3 leave no gap.
        ASSERT_EQ(perClass.size(), static_cast<size_t>(catalogue.classes));
        for (const auto& [classId, count] : perClass) {
            EXPECT_GE(classId, 0);
            EXPECT_LT(classId, catalogue.classes);
            // Six is a minimum; a class may hold more.
            EXPECT_GE(count, 6) << "class " << classId;
        }
    }
    // The lowest-Index top and bottom are worn automatically, so they must be open.
    for (const int part : {1, 2}) {
        // Null means no row of this class has been seen yet. The strict comparison keeps the
        // earlier row when two share the lowest Index.
        const rapidjson::Value* lowest = nullptr;
        for (const auto* row : rows("Avatar")) {
            if (integer(*row, "ClassID") == part &&
                (!lowest || integer(*row, "Index") < integer(*lowest, "Index"))) {
                lowest = row;
            }
        }
        ASSERT_NE(lowest, nullptr);
        EXPECT_EQ(integer(*lowest, "IsLock"), 0);
    }
}

TEST_F(ConfigTables, FabricsOneToTwelveWithTheFirstOpen) {
    const auto fabrics = rows("Material");
    // The ids are compared as a set, so the order of the rows is free. Only the fabric with ID 1
    // has its lock checked.
    ASSERT_EQ(ids("Material", "ID"), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const auto* row : fabrics) {
        if (integer(*row, "ID") == 1) {
            EXPECT_EQ(integer(*row, "IsLock"), 0);
        }
    }
}

TEST_F(ConfigTables, UnlockKeysAreUniqueAndLeaveTheGamesOwnKeysAlone) {
    // An unlock key equal to one of these names would share an entry with a value the game keeps
    // for itself. A key the game starts to use for its own data belongs in this set too.
    const std::set<std::string> reserved = {"IS_SOUND_ON",
                                            "SAVE_ID_BOOL_IS_FIRST_INSTALL",
                                            "SAVE_ID_INT_COIN",
                                            "SAVE_ID_INT_AVATAR_SUITID",
                                            "SAVE_ID_INT_AVATAR_COATID",
                                            "SAVE_ID_INT_AVATAR_PANTSID",
                                            "SAVE_ID_INT_AVATAR_CATID",
                                            "SAVE_ID_INT_AVATAR_ITEMID",
                                            "SAVE_ID_INT_GAME_DAYS",
                                            "Role_Bonus1",
                                            "Role_Bonus2",
                                            "Role_Bonus3",
                                            "Role_Bonus4",
                                            "HAS_RUN_MINIGAME",
                                            "Video_Reward",
                                            "NaveMenu",
                                            "IRON_UNLOCK_KEY"};
    // Declared outside the loop over the tables, so a key must be unique across all four of them
    // and not just within its own.
    std::set<std::string> keys;
    int affordable = 0;
    // The tables name their fields differently, so each entry carries the table, its key field and
    // its lock field.
    for (const auto& [name, keyField, lockField] :
         {std::tuple{"Cloth", "Key", "IsDefaultLock"}, std::tuple{"Material", "Key", "IsLock"},
          std::tuple{"Decoration", "ItemKey", "IsLock"}, std::tuple{"Avatar", "ItemKey", "IsLock"}}) {
        for (const auto* row : rows(name)) {
            const std::string key = text(*row, keyField);
            EXPECT_FALSE(key.empty()) << name;
            EXPECT_FALSE(reserved.count(key)) << key;
            EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
            // A locked item counts as bought with coins unless its LockType is 1, the same split
            // as in the garment test. Such an item needs a price above 0, while others may have
            // none.
            const bool coinLocked = integer(*row, lockField) > 0 && integer(*row, "LockType") != 1;
            if (coinLocked) {
                EXPECT_GT(integer(*row, "Price"), 0) << key;
                // Counts the coin-locked items that cost at most 100 across all four tables.
                affordable += integer(*row, "Price") <= 100 ? 1 : 0;
            }
        }
    }
    // The player starts with 275 coins: a few unlocks must be within reach on day 0.
    EXPECT_GE(affordable, 3);
}

TEST_F(ConfigTables, CustomersHaveAllTwelveActionsAndVoicesThatPlay) {
    EXPECT_EQ(ids("Role", "ID"), (std::set<int>{0, 1, 2, 3}));
    const auto sounds = ids("Sound", "SoundID");
    for (const auto* role : rows("Role")) {
        for (const char* key :
             {"Click1SoundID", "Click2SoundID", "HelpSoundID", "LeaveSoundID", "DespairSoundID"}) {
            // A missing voice field reads as 0, so it passes only if the Sound table has an id 0.
            EXPECT_TRUE(sounds.count(integer(*role, key))) << key;
        }
        EXPECT_FALSE(text(*role, "Json").empty());
        EXPECT_FALSE(text(*role, "Atals").empty());
    }
    std::set<std::pair<int, int>> actions;
    for (const auto* row : rows("RoleAction")) {
        EXPECT_FALSE(text(*row, "ActionName").empty());
        // The pair of role and action is the key: the same ActionID may occur under several roles,
        // but only once under each.
        EXPECT_TRUE(actions.insert({integer(*row, "ID"), integer(*row, "ActionID")}).second);
    }
    // Four roles times twelve actions make 48. With the pairs unique and each expected one looked
    // up below, an exact count leaves no room for an extra role or action.
    EXPECT_EQ(actions.size(), 48u);
    for (int role = 0; role < 4; ++role) {
        // Action 4 is left out on purpose of the count: 0 to 12 without it gives the twelve, and a
        // row for it would break the total of 48.
        for (const int action : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
            EXPECT_TRUE(actions.count({role, action})) << role << "/" << action;
        }
    }
}

// Maps the name of each direct child of the layout's root to the first number of its position. If
// the layout does not parse or has no children, the map is empty and the dot checks in the path
// test fail.
std::map<std::string, double> hallDotX() {
    std::map<std::string, double> x;
    const auto layout = parse("ui/UI_Hall_Path.json");
    if (layout.IsObject() && layout.HasMember("root") && layout["root"].HasMember("children")) {
        for (const auto& node : layout["root"]["children"].GetArray()) {
            x[text(node, "name")] = node["position"][0].GetDouble();
        }
    }
    return x;
}

TEST_F(ConfigTables, NineWalkingPathsOnTheHallDotsEndStanding) {
    const auto dotX = hallDotX();
    for (int dot = 1; dot <= 20; ++dot) {
        EXPECT_TRUE(dotX.count("Img_Path_Dot" + std::to_string(dot))) << dot;
    }
    // The outer key is PathID and the inner one Index. The inner map sorts by Index, so its first
    // and last entries are the start and end of the walk even if the table lists the steps out of
    // order.
    std::map<int, std::map<int, const rapidjson::Value*>> paths;
    for (const auto* step : rows("Path")) {
        EXPECT_TRUE(paths[integer(*step, "PathID")].emplace(integer(*step, "Index"), step).second)
            << "step indices are distinct within a path";
        EXPECT_TRUE(dotX.count(text(*step, "Dot"))) << text(*step, "Dot");
        // Only 1 and -1 pass; a missing value reads as 0 and fails.
        EXPECT_EQ(std::abs(integer(*step, "ScaleX")), 1);
    }
    // Nine distinct ids, each within 1 to 9 as checked below, mean that no path is missing.
    ASSERT_EQ(paths.size(), 9u);
    for (const auto& [id, steps] : paths) {
        SCOPED_TRACE(id);
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 9);
        // A path enters the map only together with its first step, so there is always a last one
        // to read.
        const auto& last = *steps.rbegin()->second;
        const int action = integer(last, "Action");
        EXPECT_TRUE(action == 0 || action == 2 || action == 3) << "a final walking step would not move";
        // True for paths 2, 4, 6, 8 and 9. Paths 1, 3, 5 and 7 may end at any known dot.
        const bool leavesTheShop = id % 2 == 0 || id == 9;
        if (leavesTheShop) {
            const auto dot = dotX.find(text(last, "Dot"));
            // Fatal, because the iterator is dereferenced on the next line.
            ASSERT_NE(dot, dotX.end());
            const double x = dot->second;
            EXPECT_TRUE(x < 0 || x > 960) << "customers wait at the end of an exit path until the next day";
        }
    }
    // The checkout bar spot is path 9's first point, where a customer is placed.
    EXPECT_EQ(integer(*paths[9].begin()->second, "Action"), 2);
}

TEST_F(ConfigTables, EverySoundTheGamePlaysHasARow) {
    const auto sounds = ids("Sound", "SoundID");
    // These ids must exist, but the list is shorter than the table, so a row with another id is no
    // failure here.
    const int fixed[] = {1,  2,  3,  4,  5,  6,   7,   8,   9,   11,  12,  15,  16,  18, 19, 20,
                         21, 22, 23, 24, 25, 26,  27,  28,  29,  30,  31,  32,  33,  34, 36, 43,
                         44, 46, 47, 48, 49, 50,  51,  52,  53,  54,  87,  89,  90,  91, 92, 93,
                         95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108};
    for (const int id : fixed) {
        EXPECT_TRUE(sounds.count(id)) << id;
    }
    // An exact total: adding or removing a sound means changing this number as well.
    EXPECT_EQ(rows("Sound").size(), 82u);
    std::set<std::string> files;
    for (const auto* row : rows("Sound")) {
        // Joining the two fields gives one name to compare when a row fills only one of them. Two
        // rows that leave both empty count as a repeat.
        EXPECT_TRUE(files.insert(text(*row, "AndroidFile") + text(*row, "MusicFile")).second)
            << "one file per sound";
    }
}

TEST_F(ConfigTables, SmallTablesHoldTheIdsTheGameAsksFor) {
    // The id sets in this test are exact, so an extra id fails just as a missing one does. In Ani,
    // for instance, 4 and 19 must stay absent.
    EXPECT_EQ(ids("Message", "MessageID"), (std::set<int>{1, 3, 5, 8, 22}));
    for (const auto* row : rows("Message")) {
        EXPECT_FALSE(text(*row, "MessageName").empty());
    }
    EXPECT_EQ(ids("Store", "ID"), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(ids("Ani", "ID"), (std::set<int>{1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12,
                                               13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24}));
    std::map<int, int> sheetsPerScene;
    std::set<int> sheetIds;
    for (const auto* row : rows("gather")) {
        ++sheetsPerScene[integer(*row, "Scene")];
        // Sheet ids must be unique over the whole table, not just within a scene.
        EXPECT_TRUE(sheetIds.insert(integer(*row, "ID")).second);
        EXPECT_FALSE(text(*row, "File").empty());
        EXPECT_EQ(text(*row, "File").find(".plist"), std::string::npos) << "the game appends .plist";
    }
    for (int scene = 0; scene <= 13; ++scene) {
        // A scene without a row is created here with a count of 0, which fails the check.
        EXPECT_GE(sheetsPerScene[scene], 1) << scene;
    }
    EXPECT_GE(sheetsPerScene[0], 2) << "scene 0 drives the start-up progress bar";
}

// The game's own reader decides: every JSON file of the built pack (tables, layouts, skeletons,
// armatures) must parse with its default, strict settings.
TEST(BuiltPack, EveryJsonFileParsesWithTheGamesReader) {
    const std::filesystem::path pack = std::string(QM_BINARY_DIR) + "/assets";
    // Without a built pack the test is skipped instead of failed, so the source tables can be
    // checked on their own.
    if (!std::filesystem::is_directory(pack)) {
        GTEST_SKIP() << "the asset pack is not built";
    }
    int parsed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pack)) {
        const std::string extension = entry.path().extension().string();
        // Files ending in .csb are held to the same rule, so they must contain JSON text too.
        if (!entry.is_regular_file() || (extension != ".json" && extension != ".csb")) {
            continue;
        }
        rapidjson::Document document;
        document.Parse(testsupport::readFileText(entry.path().string()).c_str());
        // Not fatal, so one run names every broken file with its error and offset.
        EXPECT_FALSE(document.HasParseError())
            << entry.path() << ": " << rapidjson::GetParseError_En(document.GetParseError()) << " at "
            << document.GetErrorOffset();
        ++parsed;
    }
    // Keeps the test from passing when the pack directory exists but holds no JSON file.
    EXPECT_GT(parsed, 0);
}

} // namespace
