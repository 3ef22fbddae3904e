/*
 * Starts a headless engine app in a block of its own and checks its sizes, its writable folder and
 * its settings store, then starts a second app to show that nothing carries over. The data folder
 * lives exactly as long as the app object, so the block's end is what removes it. A second test
 * gives the app an asset root and reads a file through it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "support/HeadlessApp.h"

namespace {

TEST(HeadlessAppTest, BootsAtTheFrameSizeInAFreshDataFolderThatGoesAway) {
    // Declared outside the block so that the path can still be checked after the app is destroyed.
    std::string folder;
    {
        testsupport::HeadlessApp app({{800, 600}, {960, 640}});
        folder = app.dataFolder();
        EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(800, 600));
        EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(960, 640));
        EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), folder);
        engine::UserDefault::getInstance()->setIntegerForKey("k", 7);
        // No flush comes before this check, so setIntegerForKey must itself have put the store
        // file on disk.
        EXPECT_TRUE(std::filesystem::exists(folder + engine::UserDefault::kStoreFileName));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    testsupport::HeadlessApp next;
    EXPECT_NE(next.dataFolder(), folder);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("k", -1), -1) << "a fresh store";
}

TEST(HeadlessAppTest, AssetRootResetsTheSearchList) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quillmere-headless-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "res");
    std::ofstream(root / "res" / "a.txt") << "hello";
    // Put in first, so a list of size 1 after useAssetRoot means this path was dropped.
    engine::FileUtils::getInstance()->addSearchPath("somewhere-else");
    testsupport::HeadlessApp app;
    app.useAssetRoot(root.string());
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().size(), 1u);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("res/a.txt"), "hello");
    std::filesystem::remove_all(root);
}

} // namespace
