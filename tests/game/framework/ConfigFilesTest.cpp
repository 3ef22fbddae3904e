/*
 * Small JSON files are written into a temporary folder, opened through a JsonReader, and judged by
 * three results: the document pointer returned, the count of files read and the lines logged.
 * Reading goes through a cache keyed by path, so asking twice must give the same pointer and leave
 * the count alone. Files that cannot be used still yield a document, one with no records, and one
 * log line giving the reason. The last tests go a layer up, to the named accessor of
 * ConfigDataCenter and to the JsonFields readers that take single values out of a row.
 */
#include <string>

#include <gtest/gtest.h>

#include "Framework/ConfigDataCenter.h"
#include "Framework/JsonFields.h"
#include "Framework/JsonReader.h"
#include "TempDataFolder.h"
#include "support/PixelProbe.h"

namespace {

class ConfigFiles : public testing::Test {
protected:
    TempDataFolder folder;
    JsonReader reader;
};

// Asks isTable first because GetArray asserts on a value that is not an array. A failed load
// therefore counts as 0 rows instead of ending the test run.
size_t rowsOf(const rapidjson::Document* document) {
    return JsonFields::isTable(document) ? document->GetArray().Size() : 0;
}

} // namespace

TEST_F(ConfigFiles, EachPathIsReadOnceAndKeptByExactName) {
    folder.write("config/Store.json", R"([{"ID":1},{"ID":2}])");
    rapidjson::Document* first = reader.open("config/Store.json");
    // Pointer equality, not equal content, is what shows that the second open parsed nothing; the
    // count staying at 1 confirms it.
    EXPECT_EQ(reader.open("config/Store.json"), first);
    EXPECT_EQ(reader.filesRead(), 1);
    EXPECT_EQ(rowsOf(first), 2u);

    // Another spelling is another entry, even where the file system would agree.
    folder.write("config/store.json", R"([{"ID":3}])");
    EXPECT_NE(reader.open("config/store.json"), first);
    EXPECT_EQ(reader.filesRead(), 2);
}

struct BrokenTable {
    const char* path;
    const char* text; // null: no file
    const char* fault;
};

// Bytes in the messages count from 0. In Trailing.json the '[' is byte 0, the record fills 1 to 8,
// the comma is 9, so the unexpected ']' is byte 10. In Truncated.json the text ends after 15
// bytes, so the missing colon is reported at byte 15.
TEST_F(ConfigFiles, BrokenFilesAreCachedAsTablesWithoutRecordsWithOneLineNamingThem) {
    const BrokenTable cases[] = {
        {"config/Trailing.json", R"([{"ID":1},])", "not JSON (Invalid value at byte 10)"},
        {"config/Comment.json", "[/* no */ {\"ID\":1}]", "not JSON (Invalid value at byte 1)"},
        {"config/Empty.json", "", "not JSON (The document is empty at byte 0)"},
        {"config/Truncated.json", R"([{"ID":1},{"ID")",
         "not JSON (Missing a colon after a name of object member at byte 15)"},
        {"config/Binary.json", "\x89PNG\r\n", "not JSON (Invalid value at byte 0)"},
        {"config/Deep.json", nullptr, "not JSON (nested deeper than 512 levels at byte 512)"},
        {"config/Missing.json", nullptr, "file not found"},
    };
    // Brackets at bytes 0 to 511 open 512 levels, so the one at byte 512 is the first too many.
    // Far deeper input than the limit shows that parsing stops there and does not go on nesting.
    folder.write("config/Deep.json", std::string(200000, '[') + std::string(200000, ']'));
    for (const BrokenTable& table : cases) {
        // Null skips the write for two different reasons: Deep.json already exists from above,
        // while Missing.json must not exist.
        if (table.text) {
            folder.write(table.path, table.text);
        }
        // Made anew for each table, so the count of 1 below covers this case alone.
        pixelprobe::LogLines log;
        rapidjson::Document* document = reader.open(table.path);
        ASSERT_NE(document, nullptr) << table.path;
        EXPECT_TRUE(document->IsNull()) << table.path;
        EXPECT_EQ(rowsOf(document), 0u) << table.path;
        ASSERT_EQ(log.lines().size(), 1u) << table.path;
        EXPECT_EQ(log.lines()[0],
                  std::string("config table ") + table.path + ": " + table.fault + "; the table is empty");
        // The second open happens while the same log is still listening; a repeated complaint
        // would raise its count to 2.
        EXPECT_EQ(reader.open(table.path), document) << table.path;
        EXPECT_EQ(log.lines().size(), 1u) << "said once: " << table.path;
    }

    // A missing file is not retried, even once it appears.
    folder.write("config/Missing.json", R"([{"ID":1}])");
    EXPECT_TRUE(reader.open("config/Missing.json")->IsNull());
    // Seven cases, seven reads: the missing file counts as one, and none of the repeated opens
    // adds to it.
    EXPECT_EQ(reader.filesRead(), 7);
}

TEST_F(ConfigFiles, ARootThatIsNotAnArrayIsATableWithoutRecords) {
    folder.write("config/Object.json", R"({"ID":1})");
    pixelprobe::LogLines log;
    EXPECT_EQ(rowsOf(reader.open("config/Object.json")), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "config table config/Object.json: the root is not an array of records; the table is empty");
}

TEST_F(ConfigFiles, NestingUpToTheLimitIsRead) {
    // One bracket plus 510 more makes 511 arrays, and the record inside is level 512, the deepest
    // that is accepted. The outermost array has a single element, hence one row.
    folder.write("config/Nested.json", "[" + std::string(510, '[') + "{\"ID\":1}" + std::string(511, ']'));
    pixelprobe::LogLines log;
    EXPECT_EQ(rowsOf(reader.open("config/Nested.json")), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigFiles, AccessorsNameTheirTables) {
    folder.write("config/Message.json", R"([{"MessageID":5,"MessageName":"Try again"}])");
    ConfigDataCenter center;
    const rapidjson::Document* messages = center.text();
    ASSERT_EQ(rowsOf(messages), 1u);
    EXPECT_EQ(JsonFields::readText((*messages)[0], "MessageName"), "Try again");
    EXPECT_EQ(center.text(), messages);
    // The accessor and the shared reader hand out the same document, so both work on one cache.
    EXPECT_EQ(JsonReader::getInstance()->open("config/Message.json"), messages);
}

// Values of the wrong kind read as absent instead of tripping the JSON
// library's assertions.
TEST(JsonFieldsTest, WrongKindsReadAsAbsent) {
    rapidjson::Document rows;
    rows.Parse(R"([{"ID":"3"},{"ID":3.5},{"ID":true},{"ID":4294967296},{"ID":-7},[1,2],"text",
                   {"Name":5,"Flag":true,"Scale":85,"Delay":15,"Name2":"ok"}])");
    ASSERT_TRUE(rows.IsArray());
    // Only the -7 in row 4 is a usable integer. 4294967296 is 2 to the power 32 and does not fit
    // an int, 3.5 is not whole, rows 5 and 6 are not objects, and row 7 has no ID.
    const int expected[] = {0, 0, 0, 0, -7, 0, 0, 0};
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        EXPECT_EQ(JsonFields::readInt(rows[i], "ID"), expected[i]) << "row " << i;
        EXPECT_EQ(JsonFields::readText(rows[i], "ID"), i == 0 ? "3" : "") << "row " << i;
    }
    const rapidjson::Value& last = rows[7];
    EXPECT_EQ(JsonFields::readText(last, "Name"), "");
    EXPECT_EQ(JsonFields::readText(last, "Name2"), "ok");
    // A JSON true is a wrong kind here too and reads as false.
    EXPECT_FALSE(JsonFields::readFlag(last, "Flag"));
    // Percent divides by 100, so 85 gives 0.85; tenths divides by 10, so 15 gives 1.5.
    EXPECT_FLOAT_EQ(JsonFields::readPercent(last, "Scale"), 0.85f);
    EXPECT_FLOAT_EQ(JsonFields::readTenths(last, "Delay"), 1.5f);
    EXPECT_FALSE(JsonFields::readFlag(rows[4], "ID"));
}
