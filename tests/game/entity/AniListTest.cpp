/*
 * These tests ask an animation table for armatures and movement names by id. The fixture writes an
 * armature file into a table folder, builds the list from rows that are partly duplicated or
 * wrong, and then redirects the engine's log into a vector. Tests compare what a request returns
 * with what it logged: an unknown id gives a warning, while a known row whose armature can't be
 * made gives an error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/AniList.h"
#include "TableFolder.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "support/EngineTest.h"

namespace {

// One armature, "stars", with two movements. There is no "moons" in it, which row 13 of the table
// relies on.
constexpr const char* kArmatures = R"({"frameRate": 24, "armatures": [
    {"name": "stars", "width": 40, "height": 40,
     "bones": [{"name": "star", "x": 0, "y": 0, "displays": ["star.png"]}],
     "movements": [{"name": "one", "duration": 12, "bones": {"star": [{"frame": 0}]}},
                   {"name": "two", "duration": 12, "bones": {"star": [{"frame": 0}]}}]}
]})";

class Animations : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The engine is set up before anything of the fixture and torn down after it, so the list
        // and its folder live only while the engine does.
        EngineTest::SetUp();
        folder = std::make_unique<TableFolder>();
        folder->write("anim/stars.json", kArmatures);
        list = std::make_unique<AniList>(folder->table(R"([
            {"ID": 11, "FilePath": "anim/stars.json", "FileName": "stars", "AniName": "one"},
            {"ID": 11, "FilePath": "anim/stars.json", "FileName": "stars", "AniName": "two"},
            {"ID": 12, "FilePath": "anim/stars.json", "FileName": "stars", "AniName": "two"},
            {"ID": 13, "FilePath": "anim/stars.json", "FileName": "moons", "AniName": "full"},
            {"ID": 14, "FilePath": "anim/missing.json", "FileName": "comet", "AniName": "fly"}
        ])"));
        // Installed after the list is built, so only lines logged from here on are collected. The
        // sink captures this fixture, so TearDown must put the old one back before the fixture is
        // gone.
        previousSink = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    void TearDown() override {
        engine::setLogSink(previousSink);
        list.reset();
        folder.reset();
        EngineTest::TearDown();
    }

    // True if a line of exactly this level contains the text; a warning does not count as an
    // error.
    bool logged(engine::LogLevel level, const std::string& text) const {
        for (const auto& [lineLevel, line] : lines) {
            if (lineLevel == level && line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<TableFolder> folder;
    std::unique_ptr<AniList> list;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::LogSink previousSink;
};

} // namespace

TEST_F(Animations, ArmaturesAreMadeByIdAndEachRequestGivesANewOne) {
    const engine::RefPtr<engine::Armature> first = list->getAnimationArmature(11);
    const engine::RefPtr<engine::Armature> second = list->getAnimationArmature(11);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Both armatures are still held here, so different addresses really mean different objects.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getArmatureName(), "stars");
    EXPECT_EQ(first->getParent(), nullptr);
    // The first row of an id is the one used.
    EXPECT_EQ(list->getAnimationName(11), "one");
    EXPECT_EQ(list->getAnimationName(12), "two");
}

TEST_F(Animations, UnknownIdsGiveNoArmatureAndNoName) {
    EXPECT_EQ(list->getAnimationName(99), "");
    EXPECT_EQ(list->getAnimationArmature(99), nullptr);
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "ani is NULL"));
}

TEST_F(Animations, AnArmatureThatCannotBeMadeIsAnErrorAndNull) {
    // Row 13 points to a file that exists but lacks the armature; row 14 further down points to a
    // file that was not written. Both must end the same way.
    EXPECT_EQ(list->getAnimationArmature(13), nullptr);
    EXPECT_TRUE(logged(engine::LogLevel::Error, "moons"));
    // Drops the lines of the first request, so the next check sees only those of the second.
    lines.clear();
    EXPECT_EQ(list->getAnimationArmature(14), nullptr);
    EXPECT_TRUE(logged(engine::LogLevel::Error, "comet"));
    // The movement name does not depend on the armature.
    EXPECT_EQ(list->getAnimationName(13), "full");
}

TEST_F(Animations, ATableWithoutRowsEmptiesTheList) {
    // An object instead of a list of rows: initialising again must drop the earlier rows, not add
    // to them.
    list->initAniList(folder->table("{}"));
    EXPECT_EQ(list->getAnimationArmature(11), nullptr);
    EXPECT_EQ(list->getAnimationName(11), "");
}
