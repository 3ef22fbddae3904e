/*
 * Exercises the property list reader on text and on files. Text tests wrap a fragment in the usual
 * XML prolog, parse it and walk the resulting value tree, while LogCapture counts the complaints.
 * Good input must log nothing where that is checked, and broken input must give a none value and
 * exactly one line naming the source. The file tests use a fixture that points the shared
 * FileUtils at a temporary folder, so they depend on its setup and teardown running around each
 * test.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "CommaDecimalLocale.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

using engine::parsePlist;
using engine::PlistValue;

namespace {

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Arrays inside arrays, the innermost holding one string.
std::string nestedArrays(int levels) {
    std::string text;
    // Two levels give <array><array><string>core</string></array></array>, so the argument counts
    // arrays and leaves out the string inside them.
    for (int i = 0; i < levels; ++i) {
        text += "<array>";
    }
    text += "<string>core</string>";
    for (int i = 0; i < levels; ++i) {
        text += "</array>";
    }
    return wrap(text);
}

TEST(PlistReader, ReadsEveryKindInANestedTree) {
    LogCapture log;
    const PlistValue root = parsePlist(wrap(R"(
<dict>
    <key>frames</key>
    <dict>
        <key>a.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{32,16}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>list</key>
    <array>
        <integer>-42</integer>
        <real>0.25</real>
        <true/>
        <string>  two words  </string>
        <string></string>
        <array/>
        <dict/>
    </array>
    <key>escaped</key><string>a &lt;b&gt; &amp; "c"</string>
    <key>when</key><date>2026-12-27T14:00:00Z</date>
    <key>bytes</key><data>AAEC</data>
</dict>)"));
    EXPECT_EQ(log.count(), 0u);
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root.size(), 5u);
    EXPECT_EQ(root["frames"]["a.png"]["frame"].asString(), "{{0,0},{32,16}}");
    EXPECT_TRUE(root["frames"]["a.png"]["rotated"].isBool());
    EXPECT_FALSE(root["frames"]["a.png"]["rotated"].asBool());

    const PlistValue& list = root["list"];
    // The size is asserted first because the checks below index up to list[6].
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0].type(), PlistValue::Type::Integer);
    EXPECT_EQ(list[0].asInt(), -42);
    EXPECT_EQ(list[1].type(), PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(list[1].asReal(), 0.25);
    EXPECT_TRUE(list[2].asBool());
    // Blanks around string content are part of the value and are not trimmed.
    EXPECT_EQ(list[3].asString(), "  two words  ");
    // An empty string element is still a string, which sets it apart from a missing member, whose
    // type is none.
    EXPECT_TRUE(list[4].isString());
    EXPECT_EQ(list[4].asString(), "");
    EXPECT_TRUE(list[5].isArray());
    EXPECT_EQ(list[5].size(), 0u);
    EXPECT_TRUE(list[6].isDict());
    EXPECT_EQ(root["escaped"].asString(), "a <b> & \"c\"");
    // Dates and data come back as the text in the file: the date is not parsed and the base64 is
    // not decoded.
    EXPECT_EQ(root["when"].asString(), "2026-12-27T14:00:00Z");
    EXPECT_EQ(root["bytes"].asString(), "AAEC");
}

// Lookups can be chained without a check at each step: indexing a none value, by key or by
// position, gives none again, and so does asking an integer for a key. Reading such a value gives
// the empty or zero default.
TEST(PlistReader, MissingMembersAreNoneNotErrors) {
    const PlistValue root = parsePlist(wrap("<dict><key>n</key><integer>3</integer></dict>"));
    EXPECT_TRUE(root["absent"].isNone());
    EXPECT_TRUE(root["absent"]["deeper"][5].isNone());
    EXPECT_TRUE(root["n"]["not a dict"].isNone());
    EXPECT_EQ(root["absent"].asString(), "");
    EXPECT_EQ(root["absent"].asInt(), 0);
    EXPECT_FALSE(root.has("absent"));
    EXPECT_TRUE(root.has("n"));
}

// Text converts by its numeric content, blanks around it allowed, and fractions are cut towards
// zero, so "2.5" gives 2 and 2.9 gives 2. Text that is no number gives 0.
TEST(PlistReader, ConvertsBetweenScalarKinds) {
    EXPECT_EQ(PlistValue(std::string("12")).asInt(), 12);
    EXPECT_EQ(PlistValue(std::string(" 7 ")).asInt(), 7);
    EXPECT_EQ(PlistValue(std::string("2.5")).asInt(), 2);
    EXPECT_EQ(PlistValue(std::string("abc")).asInt(), 0);
    EXPECT_DOUBLE_EQ(PlistValue(std::string("1.5")).asReal(), 1.5);
    EXPECT_DOUBLE_EQ(PlistValue(3).asReal(), 3.0);
    EXPECT_EQ(PlistValue(2.9).asInt(), 2);
    EXPECT_EQ(PlistValue(true).asInt(), 1);
    EXPECT_EQ(PlistValue(5).asString(), "5");
    EXPECT_EQ(PlistValue(0.5).asString(), "0.5");
    EXPECT_EQ(PlistValue(false).asString(), "false");
    EXPECT_TRUE(PlistValue(std::string("true")).asBool());
    EXPECT_FALSE(PlistValue(std::string("no")).asBool());
    EXPECT_TRUE(PlistValue(2).asBool());
    // 1e300 lies far outside the range of int, where a plain cast would be undefined behaviour;
    // the expected result is 0.
    EXPECT_EQ(PlistValue(1e300).asInt(), 0);
}

// Particle and sheet files written with a decimal point must read the same
// when something in the process has switched to a decimal-comma locale.
TEST(PlistReader, NumbersIgnoreTheProcessLocale) {
    const CommaDecimalLocale locale;
    if (!locale.available()) {
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    }
    LogCapture log;
    // The last item is a string, so that the later conversion by asReal is tested under this
    // locale as well as the parsing of real elements.
    const PlistValue root = parsePlist(wrap("<array><real>0.25</real><real>-1.5e2</real><integer>+7</integer>"
                                            "<string>2.5</string></array>"));
    EXPECT_EQ(log.count(), 0u);
    EXPECT_DOUBLE_EQ(root[0].asReal(), 0.25);
    EXPECT_DOUBLE_EQ(root[1].asReal(), -150.0);
    EXPECT_EQ(root[2].asInt(), 7);
    EXPECT_DOUBLE_EQ(root[3].asReal(), 2.5);
    // A parser that followed the locale would take 0,25 as a quarter; here the comma makes the
    // whole document invalid.
    EXPECT_TRUE(parsePlist(wrap("<array><real>0,25</real></array>")).isNone());
}

TEST(PlistReader, ReadsNestingUpToItsDepthLimit) {
    // 256 arrays is the deepest nesting accepted; the broken cases below include 257.
    PlistValue value = parsePlist(nestedArrays(256));
    // 255 steps down from the outermost array leave value at the innermost one, whose single item
    // is the string.
    for (int level = 1; level < 256; ++level) {
        ASSERT_EQ(value.size(), 1u) << level;
        // The child gets its own object first, since assigning to value discards the tree that the
        // child was reached through.
        PlistValue inner = value[0];
        value = std::move(inner);
    }
    EXPECT_EQ(value[0].asString(), "core");
}

TEST(PlistReader, AcceptsAValueWithoutThePlistWrapper) {
    const PlistValue root = parsePlist("<array><string>x</string></array>");
    ASSERT_TRUE(root.isArray());
    EXPECT_EQ(root[0].asString(), "x");
}

// One faulty document. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BrokenCase {
    const char* name;
    std::string text;
};

class BrokenPlist : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPlist, GivesNoneAndOneLogLine) {
    LogCapture log;
    // The second argument names the source, and the log line has to contain it so that a reader
    // can tell which file is broken.
    const PlistValue value = parsePlist(GetParam().text, "broken.plist");
    EXPECT_TRUE(value.isNone());
    // ASSERT stops the test here, because lines()[0] on an empty list would be undefined.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("broken.plist"), std::string::npos);
}

// The prolog takes 142 characters, so the cut at 150 in Truncated falls inside the opening plist
// tag, before the dict. The integer of twenty nines exceeds the 64-bit range. NestedTooDeep is one
// level past the accepted 256, and 200000 levels would exhaust the stack of a reader that recursed
// without a limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPlist,
    testing::Values(
        BrokenCase{"Empty", ""}, BrokenCase{"NotXml", "this is not xml"},
        BrokenCase{"Truncated", wrap("<dict><key>a</key><string>b</string>").substr(0, 150)},
        BrokenCase{"UnclosedElement", wrap("<dict><key>a</key><string>b</dict>")},
        BrokenCase{"EmptyPlist", wrap("")}, BrokenCase{"KeyWithoutValue", wrap("<dict><key>a</key></dict>")},
        BrokenCase{"ValueWithoutKey", wrap("<dict><string>b</string></dict>")},
        BrokenCase{"UnknownElement", wrap("<array><float>1</float></array>")},
        BrokenCase{"BadInteger", wrap("<array><integer>12x</integer></array>")},
        BrokenCase{"EmptyInteger", wrap("<array><integer/></array>")},
        BrokenCase{"IntegerOverflow", wrap("<array><integer>99999999999999999999</integer></array>")},
        BrokenCase{"BadReal", wrap("<array><real>one</real></array>")},
        BrokenCase{"DeepFault", wrap("<dict><key>a</key><array><dict><key>b</key><real>?</real>"
                                     "</dict></array></dict>")},
        BrokenCase{"NestedTooDeep", nestedArrays(257)}, BrokenCase{"NestedFarTooDeep", nestedArrays(200000)}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Root and search paths live in the FileUtils singleton shared by the whole test process, so the
// fixture saves both and restores them; otherwise later tests would search a deleted folder.
class PlistFile : public testing::Test {
protected:
    void SetUp() override {
        _root = _folder.path();
        std::filesystem::create_directories(_root / "sheets");
        // Both old settings must be read before the setters below overwrite them.
        _previousRoot = engine::FileUtils::getInstance()->getDefaultRoot();
        _previousPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setDefaultRoot(_root.string());
        // The empty entry stands for the root itself, so a name is tried there as well as in
        // sheets.
        engine::FileUtils::getInstance()->setSearchPaths({"", "sheets"});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setDefaultRoot(_previousRoot);
        engine::FileUtils::getInstance()->setSearchPaths(_previousPaths);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the parser opens the file. Any subfolder in the name must already exist.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(_root / name, std::ios::binary) << text;
    }

    TempFolder _folder;
    std::filesystem::path _root;
    std::string _previousRoot;
    std::vector<std::string> _previousPaths;
};

TEST_F(PlistFile, ReadsThroughTheSearchPaths) {
    write("sheets/ui.plist", wrap("<dict><key>size</key><integer>64</integer></dict>"));
    // The bare name is found through the sheets entry, and the name with its folder through the
    // empty one.
    EXPECT_EQ(engine::parsePlistFile("ui.plist")["size"].asInt(), 64);
    EXPECT_EQ(engine::parsePlistFile("sheets/ui.plist")["size"].asInt(), 64);
}

TEST_F(PlistFile, MissingFileGivesNoneAndOneLogLine) {
    LogCapture log;
    EXPECT_TRUE(engine::parsePlistFile("nowhere.plist").isNone());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("nowhere.plist"), std::string::npos);
}

TEST_F(PlistFile, BrokenFileGivesNoneAndOneLogLine) {
    // The closing plist tag arrives while the dict is still open, so the file is found but does
    // not parse.
    write("bad.plist", wrap("<dict><key>a</key>"));
    LogCapture log;
    EXPECT_TRUE(engine::parsePlistFile("bad.plist").isNone());
    EXPECT_EQ(log.count(), 1u);
}

} // namespace
