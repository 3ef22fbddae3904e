/*
 * Checks how FileUtils turns a name into a file: the order of its search folders, how they relate
 * to the default root, and what missing, odd or binary files give. The fixture saves the shared
 * instance's root and search list, points it at a temporary folder and restores both afterwards.
 * Tests write small files whose contents tell where they lie, so a read shows which folder won.
 * The writable path is tested apart from the fixture, on the same shared instance.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/io/FileUtils.h"

using engine::FileUtils;

namespace {

// An asset root with a few files; the shared FileUtils is pointed at it and
// put back afterwards.
class FileUtilsSearch : public testing::Test {
protected:
    // Saves the old settings before changing either, then starts from a list that holds the root
    // alone.
    void SetUp() override {
        _previousRoot = files()->getDefaultRoot();
        _previousPaths = files()->getSearchPaths();
        files()->setDefaultRoot(root());
        files()->setSearchPaths({""});
    }
    void TearDown() override {
        // The root goes back first. setSearchPaths adds the current root to a list that lacks it,
        // so in the other order the temporary folder could end up in the restored list.
        files()->setDefaultRoot(_previousRoot);
        files()->setSearchPaths(_previousPaths);
    }

    static FileUtils* files() { return FileUtils::getInstance(); }
    std::string root() const { return _folder.path().string() + "/"; }
    void write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = _folder.path() / name;
        // An ofstream does not create folders, so the parents have to exist before the file is
        // opened.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk when write returns. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary) << content;
    }
    // The game's start-up order: three folders appended, four put in front.
    void addGameLikeSearchPaths() const {
        for (const char* folder : {"Minigames", "particle", "skeleton"}) {
            files()->addSearchPath(folder);
        }
        for (const char* folder : {"res", "res/ui", "res/ui/imgs", "res/Minigames"}) {
            files()->addSearchPath(folder, true);
        }
    }

    TempFolder _folder;
    std::string _previousRoot;
    std::vector<std::string> _previousPaths;
};

// Each front insert goes before the earlier ones, so the four front folders end up in reverse:
// "res" was put in first and stands last of them, right before the root. The appended folders keep
// their order after the root.
TEST_F(FileUtilsSearch, FrontInsertsAndAppendsGiveTheExpectedOrder) {
    addGameLikeSearchPaths();
    const std::vector<std::string> expected = {
        root() + "res/Minigames/", root() + "res/ui/imgs/", root() + "res/ui/",  root() + "res/", root(),
        root() + "Minigames/",     root() + "particle/",    root() + "skeleton/"};
    EXPECT_EQ(files()->getSearchPaths(), expected);
}

// Folders are compared after the root and the trailing slash have been added, so all four
// spellings mean the same entry. Asking for the front does not move a folder that is already
// listed.
TEST_F(FileUtilsSearch, AFolderAlreadyListedIsNotAddedTwice) {
    files()->addSearchPath("res");
    files()->addSearchPath("res/");
    files()->addSearchPath("res", true);
    files()->addSearchPath(root() + "res");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{root(), root() + "res/"}));
}

// A list without the root gets it appended at the end, which is why a name starting with "res/"
// still resolves. A list that already has the root keeps it in place and gains no second entry.
TEST_F(FileUtilsSearch, ReplacingTheListKeepsTheRootSoFolderNamesStillResolve) {
    write("res/ui/imgs/a.png", "a");
    files()->setSearchPaths({"res/ui/imgs", "res"});
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{root() + "res/ui/imgs/", root() + "res/", root()}));
    EXPECT_EQ(files()->getStringFromFile("res/ui/imgs/a.png"), "a");
    files()->setSearchPaths({"res", ""});
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{root() + "res/", root()}));
}

TEST_F(FileUtilsSearch, TheFirstFolderHoldingTheFileWins) {
    addGameLikeSearchPaths();
    write("res/ui/button.png", "from res/ui");
    write("res/button.png", "from res");
    write("button.png", "from root");
    write("skeleton/button.png", "from skeleton");
    write("skeleton/hero.json", "skeleton only");
    write("res/Minigames/list.json", "mini");
    write("Minigames/list.json", "appended");

    EXPECT_EQ(files()->fullPathForFilename("button.png"), root() + "res/ui/button.png");
    EXPECT_EQ(files()->getStringFromFile("button.png"), "from res/ui");
    EXPECT_EQ(files()->getStringFromFile("hero.json"), "skeleton only");
    EXPECT_EQ(files()->getStringFromFile("list.json"), "mini");
}

// One file can be reached by several names, each completed by a different search folder: the full
// name by the root, "imgs/measure/..." by res/ui and "measure/..." by res/ui/imgs.
TEST_F(FileUtilsSearch, NamesThatAlreadyHoldASearchFolderResolve) {
    addGameLikeSearchPaths();
    write("res/ui/imgs/measure/ui_measure_label_1.png", "label");
    write("particle/fx/star.plist", "star");
    EXPECT_EQ(files()->fullPathForFilename("res/ui/imgs/measure/ui_measure_label_1.png"),
              root() + "res/ui/imgs/measure/ui_measure_label_1.png");
    EXPECT_EQ(files()->getStringFromFile("measure/ui_measure_label_1.png"), "label");
    EXPECT_EQ(files()->getStringFromFile("imgs/measure/ui_measure_label_1.png"), "label");
    EXPECT_EQ(files()->getStringFromFile("particle/fx/star.plist"), "star");
    EXPECT_EQ(files()->getStringFromFile("fx/star.plist"), "star");
}

// An absolute name is used without searching. The bare name fails until its folder is added, and
// that folder, being absolute, is not put under the root.
TEST_F(FileUtilsSearch, AbsolutePathsAndAbsoluteSearchFoldersAreTakenAsTheyAre) {
    TempFolder elsewhere;
    std::ofstream(elsewhere.file("outside.txt")) << "outside";
    EXPECT_EQ(files()->fullPathForFilename(elsewhere.file("outside.txt")), elsewhere.file("outside.txt"));
    EXPECT_EQ(files()->getStringFromFile("outside.txt"), "");
    files()->addSearchPath(elsewhere.path().string());
    EXPECT_EQ(files()->getStringFromFile("outside.txt"), "outside");
}

// The entry was added as "res" under the old root, yet it has to lead into the new one, so
// relative entries are resolved again when the root changes. The new root is given without a
// trailing slash, which is accepted as well.
TEST_F(FileUtilsSearch, RelativeFoldersFollowTheRootWhenItChanges) {
    files()->addSearchPath("res");
    TempFolder otherRoot;
    std::filesystem::create_directories(otherRoot.path() / "res");
    std::ofstream(otherRoot.file("res/a.txt")) << "other";
    files()->setDefaultRoot(otherRoot.path().string());
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "other");
}

TEST_F(FileUtilsSearch, OddButLegitimateNamesResolveAndAreNeverInterpreted) {
    const std::vector<std::string> names = {"with space.png",
                                            "quote'\"name.txt",
                                            "dollar$(echo hi).txt",
                                            "percent%s%n.txt",
                                            "semi;colon|pipe&.txt",
                                            "sub/../up.txt",
                                            "./dot.txt",
                                            "\xe6\xbc\xa2\xe5\xad\x97.png"};
    // Each file holds its own name and all are written before the first read, so a name that led
    // to another file would show up as wrong content.
    for (const std::string& name : names) {
        write(name, name);
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(files()->isFileExist(name)) << name;
        EXPECT_EQ(files()->getStringFromFile(name), name) << name;
    }
}

TEST_F(FileUtilsSearch, MissingFilesGiveEmptyResultsAndOneLogLine) {
    write("folder/inner.txt", "x");
    // A folder counts as missing too, with or without a trailing slash, because only files can be
    // opened.
    const std::vector<std::string> missing = {"nothing.png", "", "folder", "folder/",
                                              "/no/such/absolute.txt"};
    for (const std::string& name : missing) {
        EXPECT_FALSE(files()->isFileExist(name)) << name;
        {
            LogCapture log;
            EXPECT_EQ(files()->fullPathForFilename(name), "") << name;
            EXPECT_EQ(log.count(), 1u) << name;
        }
        {
            // A new capture starts counting from zero. Two reads follow, each of which logs one
            // line, hence 2.
            LogCapture log;
            EXPECT_EQ(files()->getStringFromFile(name), "") << name;
            EXPECT_TRUE(files()->getDataFromFile(name).empty()) << name;
            EXPECT_EQ(log.count(), 2u) << name;
        }
    }
}

TEST_F(FileUtilsSearch, BinaryContentIsReadWhole) {
    std::string bytes;
    // 768 bytes run through all byte values three times, so zero bytes and line ends are included;
    // a read that stopped at a zero or converted line ends would differ.
    for (int i = 0; i < 3 * 256; ++i) {
        bytes += static_cast<char>(i & 0xff);
    }
    write("blob.bin", bytes);
    const std::vector<uint8_t> data = files()->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files()->getStringFromFile("blob.bin"), bytes);
    write("empty.txt", "");
    LogCapture log;
    EXPECT_EQ(files()->getStringFromFile("empty.txt"), "");
    // Both an empty and a missing file read as an empty string; the absence of a log line is what
    // tells them apart.
    EXPECT_EQ(log.count(), 0u);
}

TEST(FileUtilsWritablePath, IsCreatedOnDemandAndEndsInASlash) {
    TempFolder folder;
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(folder.file("data/photos"));
    EXPECT_EQ(files->getWritablePath(), folder.file("data/photos") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("data/photos")));
    // The instance is shared, so it must not keep pointing into this test's folder.
    files->setWritablePath("");
}

} // namespace
