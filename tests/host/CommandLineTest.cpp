/*
 * Passes argument lists straight to parseCommandLine and reads back an error text, empty on
 * success, together with the parsed options. The last test calls prepareDataDir, which reports
 * failure by an empty result and a filled error string. No game is started here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "host/desktop/CommandLine.h"

using desktop::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    auto parsed = parseCommandLine(
        {"--headless", "--seconds", "2.5", "--screenshot", "a.png", "--size", "800x600", "--data-dir", "d"});
    // A parse error ends the test here, before seconds is dereferenced.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.screenshotPath, "a.png");
    EXPECT_EQ(parsed.options.frameWidth, 800);
    EXPECT_EQ(parsed.options.frameHeight, 600);
    EXPECT_EQ(parsed.options.dataDir, "d");
}

TEST(CommandLine, RejectsBadInput) {
    // The bad values include an option with its value missing and "nan", which compares false with
    // every number and so passes a plain "less than zero" check.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size", "0x0"},
        {"--size", "800"},
        {"--size", "-3x4"},
        {"--seconds", "-1"},
        {"--seconds", "abc"},
        {"--seconds"},
        {"--screenshot", ""},
        {"--seconds", "nan"},
        // Beyond what a texture can hold.
        {"--size", "16385x16385"},
        {"--size", "16385x100"},
        {"--size", "100x16385"},
        {"--size", "99999x99999"},
    };
    for (const auto& args : cases) {
        EXPECT_NE(parseCommandLine(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

// 16384 is the last size accepted; the cases above refuse 16385 for either side alone and for
// both.
TEST(CommandLine, TakesTheLargestSizeTheRendererDraws) {
    const auto parsed = parseCommandLine({"--size", "16384x16384"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.frameWidth, 16384);
    EXPECT_EQ(parsed.options.frameHeight, 16384);
}

TEST(CommandLine, DataDirThatCannotBeCreatedIsAnError) {
    // The process id in the name keeps test processes that run at the same time off each other's
    // file.
    auto file =
        std::filesystem::temp_directory_path() / ("quillmere-not-a-folder-" + std::to_string(getpid()));
    {
        FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::string error;
    // A folder can't be made below a regular file, whatever rights the user has, so this fails
    // even for root.
    EXPECT_EQ(desktop::prepareDataDir((file / "sub").string(), error), "");
    EXPECT_NE(error, "");
    std::filesystem::remove(file);
}
