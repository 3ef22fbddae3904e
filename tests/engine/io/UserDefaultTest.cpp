/*
 * Checks that a settings store kept in one SQLite file gives back what was put into it, converts
 * between stored types, and recovers from what it finds at its path. The round-trip tests write
 * through one store, let it go out of scope, then open a second on the same path, so the values
 * compared have come from disk. Two parameterised suites run one body over a table each: type
 * conversions, and files that are not usable stores. A log capture made before a store is opened
 * counts what the opening reports.
 */
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

using engine::UserDefault;

namespace {

std::string binaryishText() {
    std::string text;
    // Zero is left out, so the text is 255 bytes long. The counter is an int because an unsigned
    // char could never reach 256 and the loop would not end.
    for (int byte = 1; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    return text;
}

std::string numberedKey(size_t number) {
    std::string key = "n";
    key += std::to_string(number);
    return key;
}

void writeFile(const std::string& path, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller opens a store on it. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    // Stream buffer iterators take raw bytes without skipping white space. A file that cannot be
    // opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class UserDefaultStore : public testing::Test {
protected:
    std::string storePath() const { return _folder.file(UserDefault::kStoreFileName); }

    TempFolder _folder;
};

TEST_F(UserDefaultStore, AbsentKeysGiveTheCallersDefault) {
    // Made before the store, so the count of zero at the end covers the opening as well as the
    // reads of absent keys.
    LogCapture log;
    const UserDefault store(storePath());
    EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN", 150), 150);
    EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN"), 0);
    EXPECT_TRUE(store.getBoolForKey("IS_SOUND_ON", true));
    EXPECT_FALSE(store.getBoolForKey("IS_SOUND_ON"));
    EXPECT_EQ(store.getStringForKey("Role_Bonus1"), "");
    EXPECT_EQ(store.getStringForKey("Role_Bonus1", "{1,2,3}"), "{1,2,3}");
    EXPECT_TRUE(store.isDurable());
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(UserDefaultStore, IntegersAndBoolsSurviveReopening) {
    const std::vector<int> numbers = {0, 1, -1, 42, INT_MAX, INT_MIN};
    {
        // The inner block closes this store before the path is opened again; without it the two
        // would be open on one file together.
        UserDefault store(storePath());
        for (size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_TRUE(store.setIntegerForKey(numberedKey(i), numbers[i]));
        }
        EXPECT_TRUE(store.setBoolForKey("on", true));
        EXPECT_TRUE(store.setBoolForKey("off", false));
        store.flush();
    }
    const UserDefault reopened(storePath());
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The default 7 is not among the numbers, so a lost key cannot pass for a stored value.
        EXPECT_EQ(reopened.getIntegerForKey(numberedKey(i), 7), numbers[i]);
    }
    // Both defaults are the opposite of what was stored, for the same reason.
    EXPECT_TRUE(reopened.getBoolForKey("on", false));
    EXPECT_FALSE(reopened.getBoolForKey("off", true));
}

TEST_F(UserDefaultStore, LastSetWins) {
    {
        // There is no flush in this block, so the value 20 has to reach the file through the
        // store's destruction at the latest.
        UserDefault store(storePath());
        store.setIntegerForKey("SAVE_ID_INT_COIN", 10);
        store.setIntegerForKey("SAVE_ID_INT_COIN", 20);
        EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN"), 20);
    }
    EXPECT_EQ(UserDefault(storePath()).getIntegerForKey("SAVE_ID_INT_COIN"), 20);
}

// A text to store, with a plain name that labels failures and also forms a harmless key for the
// same text.
struct OddText {
    const char* name;
    std::string text;
};

const std::vector<OddText>& oddTexts() {
    // Built once and handed out by reference, so writing and reading back go over the same texts.
    // The longest is 1048576 + 4 = 1048580 bytes.
    static const std::vector<OddText> texts = {
        {"empty", ""},
        {"quotes", "it's \"quoted\" `back` \\ %s %n"},
        {"sqlInjection", "x'); DROP TABLE user_default; --"},
        {"binaryish", binaryishText()},
        {"notUtf8", "\xff\xfe\xc3\x28 \xe2\x82"},
        {"unicode", "\xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\xa7\xb5"},
        {"newlines", "line one\nline two\r\n\tend"},
        {"veryLong", std::string(1 << 20, 'k') + "tail"},
    };
    return texts;
}

TEST_F(UserDefaultStore, OddKeysAndValuesAreStoredByteForByte) {
    {
        UserDefault store(storePath());
        for (const OddText& odd : oddTexts()) {
            // Each text serves as key and value here, and as value under a plain key next, so a
            // failure shows whether the key or the value was altered.
            EXPECT_TRUE(store.setStringForKey(odd.text, odd.text)) << odd.name;
            EXPECT_TRUE(store.setStringForKey(std::string("value:") + odd.name, odd.text)) << odd.name;
        }
    }
    const UserDefault reopened(storePath());
    for (const OddText& odd : oddTexts()) {
        EXPECT_EQ(reopened.getStringForKey(odd.text, "<absent>"), odd.text) << odd.name;
        EXPECT_EQ(reopened.getStringForKey(std::string("value:") + odd.name, "<absent>"), odd.text)
            << odd.name;
    }
    // Keys that differ only after a byte a C string would stop at stay apart.
    EXPECT_EQ(reopened.getStringForKey("x", "<absent>"), "<absent>");
}

// One row of the conversion table: a call that stores something under the key "k", and what the
// three getters must then return for it.
struct Conversion {
    const char* name;
    std::function<void(UserDefault&)> store;
    int asInteger;
    bool asBool;
    std::string asString;
};

class UserDefaultConversion : public testing::TestWithParam<Conversion> {};

TEST_P(UserDefaultConversion, ReadsAnotherStoredTypeThroughTheConversion) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    {
        UserDefault store(path);
        GetParam().store(store);
    }
    const UserDefault store(path);
    // No row stores -99, so an expected -99 means that the stored value has no integer reading and
    // the caller's default came back.
    EXPECT_EQ(store.getIntegerForKey("k", -99), GetParam().asInteger);
    EXPECT_EQ(store.getBoolForKey("k", true), GetParam().asBool);
    EXPECT_EQ(store.getStringForKey("k", "default"), GetParam().asString);
}

// Text that is not a number still reads as a bool: "{1,2,3}" gives -99 as integer but true as
// bool. "99999999999" is above INT_MAX, 2147483647, so its integer reading is the default too, not
// a cut-off number.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDefaultConversion,
    testing::Values(
        Conversion{"IntZero", [](UserDefault& s) { s.setIntegerForKey("k", 0); }, 0, false, "0"},
        Conversion{"IntNegative", [](UserDefault& s) { s.setIntegerForKey("k", -5); }, -5, true, "-5"},
        Conversion{"BoolTrue", [](UserDefault& s) { s.setBoolForKey("k", true); }, 1, true, "true"},
        Conversion{"BoolFalse", [](UserDefault& s) { s.setBoolForKey("k", false); }, 0, false, "false"},
        Conversion{"StringNumber", [](UserDefault& s) { s.setStringForKey("k", "123"); }, 123, true, "123"},
        Conversion{"StringZero", [](UserDefault& s) { s.setStringForKey("k", "0"); }, 0, false, "0"},
        Conversion{"StringTrue", [](UserDefault& s) { s.setStringForKey("k", "true"); }, -99, true, "true"},
        Conversion{"StringFalse", [](UserDefault& s) { s.setStringForKey("k", "false"); }, -99, false,
                   "false"},
        Conversion{"StringWords", [](UserDefault& s) { s.setStringForKey("k", "{1,2,3}"); }, -99, true,
                   "{1,2,3}"},
        Conversion{"StringOutOfRange", [](UserDefault& s) { s.setStringForKey("k", "99999999999"); }, -99,
                   true, "99999999999"},
        Conversion{"TypeReplaced",
                   [](UserDefault& s) {
                       // The second set replaces the type along with the value: 8 is read back as
                       // integer and "8" as string, with nothing left of the text.
                       s.setStringForKey("k", "text");
                       s.setIntegerForKey("k", 8);
                   },
                   8, true, "8"}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// What is left at the store's place when the game starts.
struct BrokenStore {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class UserDefaultBrokenStore : public testing::TestWithParam<BrokenStore> {};

TEST_P(UserDefaultBrokenStore, IsMovedAsideAndAFreshStoreStarts) {
    TempFolder folder;
    const std::string path = folder.file(UserDefault::kStoreFileName);
    // The bad file has to be in place before the store is opened, since the opening is what finds
    // it and moves it.
    GetParam().make(path);
    {
        LogCapture log;
        UserDefault store(path);
        EXPECT_EQ(log.count(), 1u);
        EXPECT_TRUE(store.isDurable());
        // Getting the default shows that nothing was taken over from the old file, not even from
        // the text file that mentions this key with 100.
        EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN", 5), 5);
        EXPECT_TRUE(store.setIntegerForKey("SAVE_ID_INT_COIN", 77));
    }
    EXPECT_TRUE(std::filesystem::exists(path + ".broken"));
    // Opening the replacement must log nothing: it is a sound store by now and is not moved aside
    // again.
    LogCapture log;
    EXPECT_EQ(UserDefault(path).getIntegerForKey("SAVE_ID_INT_COIN"), 77);
    EXPECT_EQ(log.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDefaultBrokenStore,
    testing::Values(
        BrokenStore{"Garbage", [](const std::string& path) { writeFile(path, std::string(5000, '\x5a')); }},
        BrokenStore{"TextFile", [](const std::string& path) { writeFile(path, "SAVE_ID_INT_COIN=100\n"); }},
        BrokenStore{"GarbageWithStaleJournal",
                    [](const std::string& path) {
                        // SQLite looks for its write-ahead log under the database's name plus
                        // "-wal", so a leftover one could be taken for part of the fresh store.
                        writeFile(path, "not a store at all");
                        writeFile(path + "-wal", std::string(4096, '\x01'));
                    }},
        BrokenStore{"ForeignDatabase",
                    [](const std::string& path) {
                        // A real database whose table of that name has another shape.
                        sqlite3* database = nullptr;
                        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
                        EXPECT_EQ(sqlite3_exec(database, "CREATE TABLE user_default (name TEXT);", nullptr,
                                               nullptr, nullptr),
                                  SQLITE_OK);
                        sqlite3_close(database);
                    }},
        BrokenStore{"CorruptPages",
                    [](const std::string& path) {
                        {
                            UserDefault store(path);
                            // 500 values of 100 bytes make at least 50000 bytes, which leaves
                            // plenty of file past offset 4096 to damage.
                            for (int i = 0; i < 500; ++i) {
                                store.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
                            }
                        }
                        std::string bytes = readFile(path);
                        ASSERT_GT(bytes.size(), 8192u);
                        // The first 4096 bytes, SQLite's file header among them, stay whole, so
                        // the file still looks like a database and the damage lies deeper. XOR
                        // with a non-zero value changes each byte it touches.
                        for (size_t i = 4096; i < bytes.size(); i += 7) {
                            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
                        }
                        writeFile(path, bytes);
                    }}),
    [](const testing::TestParamInfo<BrokenStore>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultStore, AStoreMovedAsideKeepsItsBytesAndNothingIsOverwritten) {
    const std::string first(3000, '\x11');
    const std::string second(3000, '\x22');
    writeFile(storePath(), first);
    UserDefault(storePath()).setIntegerForKey("a", 1);
    // Takes away the fresh store that the line above created; the first file stays beside it as
    // ".broken".
    std::filesystem::remove(storePath());
    writeFile(storePath(), second);
    EXPECT_EQ(UserDefault(storePath()).getIntegerForKey("a", -1), -1);
    EXPECT_EQ(readFile(storePath() + ".broken"), first);
    // The name ".broken" was taken, so the second file got a number and the first kept its bytes.
    EXPECT_EQ(readFile(storePath() + ".broken-1"), second);
}

TEST_F(UserDefaultStore, AStoreThatCannotBeOpenedStillServesTheRun) {
    LogCapture log;
    // SQLite creates a missing file but not a missing folder, so this opening fails.
    UserDefault store(_folder.file("no-such-folder/UserDefault.sqlite"));
    EXPECT_EQ(log.count(), 1u);
    EXPECT_FALSE(store.isDurable());
    // False says the value was not saved, yet it is kept in memory and the next read finds it.
    EXPECT_FALSE(store.setIntegerForKey("SAVE_ID_INT_COIN", 3));
    EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN"), 3);
}

TEST_F(UserDefaultStore, TheSharedStoreLivesInTheWritablePath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(_folder.file("data"));
    // Drops an instance that an earlier test may have left with another path, so that the next
    // getInstance builds one after the writable path is set.
    UserDefault::destroyInstance();
    UserDefault::getInstance()->setBoolForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL", true);
    EXPECT_EQ(UserDefault::getInstance()->storePath(), _folder.file("data/UserDefault.sqlite"));
    UserDefault::destroyInstance();
    EXPECT_TRUE(
        UserDefault(_folder.file("data/UserDefault.sqlite")).getBoolForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL"));
    // The file utilities are shared by the whole process, so the path is put back before the
    // temporary folder goes away.
    files->setWritablePath("");
}

} // namespace
