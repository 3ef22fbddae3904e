/*
 * Fixes the text rules for points, sizes, lists and integers that the tables depend on. Points and
 * sizes share one set of cases because they read the same form, and a written point must read back
 * as the same value. Lists are cut at the braces first and then split, and the integer lists turn
 * each piece into a number. Broken text gives zeros, empty lists or a partial result, not an
 * error.
 */
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/WexCString.h"
#include "Framework/WexUtils.h"

using wex::WexCString;
using wex::WexUtils;

TEST(BraceText, PointsAndSizesReadWhatTheScanReaches) {
    struct Case {
        const char* text;
        engine::Vec2 expected;
    };
    // Reading stops at the first character that does not fit, and numbers not reached stay 0.
    // "{10}" keeps its 10, but "{x,3}" fails at the x and never gets to the 3. Spaces before a
    // number are skipped and exponents count, so 1.5e1 is 15.
    const Case cases[] = {
        {"{10,20}", {10, 20}},  {"{10}", {10, 0}}, {"", {0, 0}},      {"{1.5e1,-2}", {15, -2}},
        {"{10, 20}", {10, 20}}, {"10,20", {0, 0}}, {"{x,3}", {0, 0}}, {"{0.5,2}", {0.5f, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WexUtils::toPoint(c.text), c.expected) << c.text;
        const engine::Size size = WexUtils::toCCSize(c.text);
        EXPECT_EQ(size, engine::Size(c.expected.x, c.expected.y)) << c.text;
    }
    EXPECT_EQ(WexUtils::toPoint(static_cast<const char*>(nullptr)), engine::Vec2(0, 0));
    EXPECT_EQ(WexUtils::toCCSize(static_cast<const char*>(nullptr)), engine::Size(0, 0));
}

TEST(BraceText, PointTextRoundTrips) {
    EXPECT_EQ(WexUtils::pointToString({0.5f, 2}), "{0.500000,2.000000}");
    EXPECT_EQ(WexUtils::pointToString({12.5f, -3}), "{12.500000,-3.000000}");
    // Six decimals are written, and 0.5 and 2 are exact in binary, so a plain comparison works
    // here; a value needing more digits would come back changed.
    EXPECT_EQ(WexUtils::toPoint(WexUtils::pointToString({0.5f, 2})), engine::Vec2(0.5f, 2));
}

// A process locale with a decimal comma must not leak into the brace texts:
// "{12,500000,-3,000000}" could not be read back. The locale is compiled into
// a temporary folder, as the machine may have none installed.
TEST(BraceText, NumbersIgnoreTheProcessLocale) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char folder[] = "/tmp/qm_locale_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string compile =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(compile.c_str()) != 0) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "localedef could not build a locale with a decimal comma";
    }
    // LOCPATH makes the C library look for locales in the temporary folder, so it has to be set
    // before the switch below.
    setenv("LOCPATH", folder, 1);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // Without a decimal comma in force the checks below would pass for the wrong reason.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');

    EXPECT_EQ(WexUtils::pointToString({12.5f, -3}), "{12.500000,-3.000000}");
    EXPECT_EQ(WexUtils::toPoint("{12.5,-3}"), engine::Vec2(12.5f, -3));
    EXPECT_EQ(WexUtils::toCCSize("{0.25,4.5}"), engine::Size(0.25f, 4.5f));

    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, previous.c_str());
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
}

TEST(BraceText, ListsKeepEmptyElements) {
    using Strings = std::vector<std::string>;
    // An empty piece between or after separators is kept, so positions do not shift, but "{}" has
    // no pieces at all. The content ends at the first closing brace, which is why "{1,2}tail}"
    // gives just 1 and 2.
    EXPECT_EQ(WexUtils::SplitString("{1,,2}", ","), (Strings{"1", "", "2"}));
    EXPECT_EQ(WexUtils::SplitString("{1,2,}", ","), (Strings{"1", "2", ""}));
    EXPECT_EQ(WexUtils::SplitString("{5}", ","), (Strings{"5"}));
    EXPECT_EQ(WexUtils::SplitString("{}", ","), Strings{});
    EXPECT_EQ(WexUtils::SplitString("null", ","), Strings{});
    EXPECT_EQ(WexUtils::SplitString("", ","), Strings{});
    EXPECT_EQ(WexUtils::SplitString("{a;b}", ";"), (Strings{"a", "b"}));
    EXPECT_EQ(WexUtils::SplitString("{1,2}tail}", ","), (Strings{"1", "2"}));
}

TEST(BraceText, IntegerListsReadEachElementAsDecimal) {
    using Ints = std::vector<int>;
    EXPECT_EQ(WexUtils::SplitStringToInt("{7,2,40}", ","), (Ints{7, 2, 40}));
    EXPECT_EQ(WexUtils::SplitStringToInt("{}", ","), Ints{});
    EXPECT_EQ(WexUtils::SplitStringToInt("null", ","), Ints{});
    EXPECT_EQ(WexUtils::SplitStringToInt("{4, 5}", ","), (Ints{4, 5}));
    // The empty piece becomes 0, so the list keeps its length of three.
    EXPECT_EQ(WexUtils::SplitStringToInt("{3,,12}", ","), (Ints{3, 0, 12}));
}

TEST(BraceText, OverlongContentIsCutAt127Characters) {
    std::string text = "{";
    for (int i = 0; i < 150; ++i) {
        text += "1,";
    }
    text += "}";
    const std::vector<std::string> elements = WexUtils::SplitString(text, ",");
    // 127 characters: 63 pairs of "1," and a final "1".
    ASSERT_EQ(elements.size(), 64u);
    EXPECT_EQ(elements.back(), "1");

    // A missing closing brace does not lift the limit: of the 300 digits, 127 remain as one
    // element.
    const std::string unclosed = "{" + std::string(300, '9');
    const std::vector<std::string> single = WexUtils::SplitString(unclosed, ",");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].size(), 127u);
}

TEST(BraceText, EmptySeparatorGivesTheWholeContent) {
    EXPECT_EQ(WexUtils::SplitString("{1,2}", ""), std::vector<std::string>{"1,2"});
}

TEST(BraceText, String2IntReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        int expected;
    };
    // Digits count up to the first other character, after an optional space and sign. Numbers
    // outside the int range stop at its nearest end, so 99999999999 becomes 2147483647. The lowest
    // int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"12abc", 12},
        {"-3", -3},
        {"x", 0},
        {"", 0},
        {" 5", 5},
        {"+7", 7},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WexCString::string2Int(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(WexCString::string2Int(static_cast<const char*>(nullptr)), 0);
}
