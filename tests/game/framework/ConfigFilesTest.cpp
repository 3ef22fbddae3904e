#include <string>

#include <gtest/gtest.h>

#include "Framework/ConfigDataCenter.h"
#include "Framework/JsonFields.h"
#include "Framework/JsonReader.h"
#include "TempDataFolder.h"

namespace {

class ConfigFiles : public testing::Test {
protected:
    TempDataFolder folder;
    JsonReader reader;
};

size_t rowsOf(const rapidjson::Document* document) {
    return JsonFields::isTable(document) ? document->GetArray().Size() : 0;
}

} // namespace

TEST_F(ConfigFiles, EachPathIsReadOnceAndKeptByExactName) {
    folder.write("config/Store.json", R"([{"ID":1},{"ID":2}])");
    rapidjson::Document* first = reader.open("config/Store.json");
    EXPECT_EQ(reader.open("config/Store.json"), first);
    EXPECT_EQ(reader.filesRead(), 1);
    EXPECT_EQ(rowsOf(first), 2u);

    // Another spelling is another entry, even where the file system would agree.
    folder.write("config/store.json", R"([{"ID":3}])");
    EXPECT_NE(reader.open("config/store.json"), first);
    EXPECT_EQ(reader.filesRead(), 2);
}

TEST_F(ConfigFiles, BrokenFilesAreCachedAsTablesWithoutRecords) {
    folder.write("config/Trailing.json", R"([{"ID":1},])");
    folder.write("config/Comment.json", "[/* no */ {\"ID\":1}]");
    folder.write("config/Empty.json", "");
    folder.write("config/Object.json", R"({"ID":1})");
    for (const char* path :
         {"config/Trailing.json", "config/Comment.json", "config/Empty.json", "config/Missing.json"}) {
        rapidjson::Document* document = reader.open(path);
        ASSERT_NE(document, nullptr) << path;
        EXPECT_TRUE(document->IsNull()) << path;
        EXPECT_EQ(rowsOf(document), 0u) << path;
    }
    EXPECT_EQ(rowsOf(reader.open("config/Object.json")), 0u);

    // A missing file is not retried, even once it appears.
    folder.write("config/Missing.json", R"([{"ID":1}])");
    EXPECT_TRUE(reader.open("config/Missing.json")->IsNull());
    EXPECT_EQ(reader.filesRead(), 5);
}

TEST_F(ConfigFiles, AccessorsNameTheirTables) {
    folder.write("config/Message.json", R"([{"MessageID":5,"MessageName":"Try again"}])");
    ConfigDataCenter center;
    const rapidjson::Document* messages = center.text();
    ASSERT_EQ(rowsOf(messages), 1u);
    EXPECT_EQ(JsonFields::readText((*messages)[0], "MessageName"), "Try again");
    EXPECT_EQ(center.text(), messages);
    EXPECT_EQ(JsonReader::getInstance()->open("config/Message.json"), messages);
}

// Values of the wrong kind read as absent instead of tripping the JSON
// library's assertions.
TEST(JsonFieldsTest, WrongKindsReadAsAbsent) {
    rapidjson::Document rows;
    rows.Parse(R"([{"ID":"3"},{"ID":3.5},{"ID":true},{"ID":4294967296},{"ID":-7},[1,2],"text",
                   {"Name":5,"Flag":true,"Scale":85,"Delay":15,"Name2":"ok"}])");
    ASSERT_TRUE(rows.IsArray());
    const int expected[] = {0, 0, 0, 0, -7, 0, 0, 0};
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        EXPECT_EQ(JsonFields::readInt(rows[i], "ID"), expected[i]) << "row " << i;
        EXPECT_EQ(JsonFields::readText(rows[i], "ID"), i == 0 ? "3" : "") << "row " << i;
    }
    const rapidjson::Value& last = rows[7];
    EXPECT_EQ(JsonFields::readText(last, "Name"), "");
    EXPECT_EQ(JsonFields::readText(last, "Name2"), "ok");
    EXPECT_FALSE(JsonFields::readFlag(last, "Flag"));
    EXPECT_FLOAT_EQ(JsonFields::readPercent(last, "Scale"), 0.85f);
    EXPECT_FLOAT_EQ(JsonFields::readTenths(last, "Delay"), 1.5f);
    EXPECT_FALSE(JsonFields::readFlag(rows[4], "ID"));
}
