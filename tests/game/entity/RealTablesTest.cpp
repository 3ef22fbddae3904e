/*
 * Checks that the shipped tables are complete and agree with each other where one table's number
 * points into another. The suite puts the asset folder in front of the search paths once, and each
 * test then builds its lists with their default constructors, which read from there. Most checks
 * walk a range of ids that must exist and follow the references found in the rows, such as a
 * garment's buttons or a character's voices. The old search paths come back after the last test.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/AniList.h"
#include "Entity/ClothClassList.h"
#include "Entity/MessageList.h"
#include "Entity/PathList.h"
#include "Entity/ResourceManager.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Entity/StoreList.h"
#include "engine/io/FileUtils.h"

// The game's own tables, read through the game's configuration reader from
// the assets of the source tree, hold what the screens rely on. This is the
// only test that reads "config/" through the shared reader, which keeps
// every file it has read.
class RealTables : public testing::Test {
protected:
    // Runs once before the first test of the suite. The old paths must be copied before the asset
    // folder is added, or the tear-down would restore a list that still holds it.
    static void SetUpTestSuite() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        previousPaths = new std::vector<std::string>(files->getSearchPaths());
        files->addSearchPath(std::string(QM_SOURCE_DIR) + "/assets", true);
    }
    static void TearDownTestSuite() {
        engine::FileUtils::getInstance()->setSearchPaths(*previousPaths);
        delete previousPaths;
    }

    // Held by pointer so that the saved copy exists just between suite set-up and tear-down.
    static std::vector<std::string>* previousPaths;
};

std::vector<std::string>* RealTables::previousPaths = nullptr;

TEST_F(RealTables, ThirtyGarmentsInFiveClassesOfSix) {
    const ClothClassList catalogue;
    for (int id = 1; id <= 30; ++id) {
        const Cloth* cloth = catalogue.getClothByID(id);
        // This has to stop the test on failure, as the lines below dereference the record.
        ASSERT_NE(cloth, nullptr) << id;
        // Ids run through the classes in blocks of six: garment 6 gives 5 / 6 + 1 = 1, garment 7
        // gives 6 / 6 + 1 = 2, garment 30 gives 29 / 6 + 1 = 5.
        EXPECT_EQ(cloth->ClassID, (id - 1) / 6 + 1) << id;
        EXPECT_FALSE(cloth->Icon.empty()) << id;
        EXPECT_FALSE(cloth->Key.empty()) << id;
        EXPECT_FALSE(catalogue.getClothChipsByClothID(id).empty()) << id;
        for (const int button : cloth->ButtonIDs) {
            EXPECT_NE(catalogue.getFastenerByID(button), nullptr) << id << " button " << button;
        }
    }
    EXPECT_EQ(catalogue.getClothByID(31), nullptr);
    for (int classID = 1; classID <= 5; ++classID) {
        const std::vector<const Cloth*> garments = catalogue.getClothItemsByClass(classID);
        ASSERT_EQ(garments.size(), 6u) << classID;
        for (size_t i = 0; i < garments.size(); ++i) {
            // The reverse of the class formula, which also fixes the order within a class: class 2
            // starts at 1 * 6 + 0 + 1 = 7 and class 5 ends at 4 * 6 + 5 + 1 = 30.
            EXPECT_EQ(garments[i]->ID, (classID - 1) * 6 + static_cast<int>(i) + 1);
        }
    }
}

TEST_F(RealTables, FabricsOneToTwelveAndTheOutfitParts) {
    const ClothClassList catalogue;
    for (int id = 1; id <= 12; ++id) {
        ASSERT_NE(catalogue.getMaterialByID(id), nullptr) << id;
        EXPECT_FALSE(catalogue.getMaterialByID(id)->BgFileBig.empty()) << id;
    }
    for (int part = 0; part <= 4; ++part) {
        EXPECT_FALSE(catalogue.getAvatarClass(part).empty()) << part;
    }
    EXPECT_FALSE(catalogue.getDecorationByClass(0).empty());
}

TEST_F(RealTables, CustomersZeroToThreeWithEveryActionAndVoice) {
    const RoleList roles;
    const RoleActionList actions;
    const SoundList sounds;
    for (int id = 0; id <= 3; ++id) {
        const Role* role = roles.getRoleByID(id);
        ASSERT_NE(role, nullptr) << id;
        EXPECT_GT(role->Size.width, 0) << id;
        // Action 4 is left out of the list, so nothing here requires a row for it.
        for (const int action : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
            EXPECT_NE(actions.getRoleActionByID(id, action), nullptr) << id << " action " << action;
        }
        // The voices are ids into the sound table, so a typing error in a character row shows up
        // here as a missing sound.
        for (const int voice : {role->Click1SoundID, role->Click2SoundID, role->HelpSoundID,
                                role->LeaveSoundID, role->DespairSoundID}) {
            EXPECT_NE(sounds.getSoundByID(voice), nullptr) << id << " voice " << voice;
        }
    }
}

TEST_F(RealTables, PathsOneToNineWalkBetweenHallPoints) {
    const PathList paths;
    EXPECT_EQ(paths.getDots().size(), 20u);
    for (int id = 1; id <= 9; ++id) {
        const std::vector<const Path*> steps = paths.getPathListByID(id);
        ASSERT_FALSE(steps.empty()) << id;
        // A path may end just with one of these actions; the check looks at the last step and
        // leaves the actions of earlier steps open.
        const std::set<int> standing = {0, 2, 3};
        EXPECT_EQ(standing.count(steps.back()->Action), 1u) << id;
        for (const Path* step : steps) {
            // Each step names its point by number, and that number must be a key among the 20
            // points.
            EXPECT_EQ(paths.getDots().count(step->Dot), 1u) << id << " " << step->Dot;
        }
    }
}

TEST_F(RealTables, EverySoundTheGamePlaysHasAFile) {
    const SoundList sounds;
    // The ids have gaps on purpose of the check: a number missing here, such as 10, is not
    // required to have a file.
    std::vector<int> ids = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 15, 16, 18, 19,  20,  21,  22,
                            23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 43, 44,  46,  47,  48,
                            49, 50, 51, 52, 53, 54, 87, 89, 90, 91, 92, 93, 95, 96, 105, 106, 107, 108};
    for (int id = 97; id <= 104; ++id) {
        ids.push_back(id);
    }
    for (const int id : ids) {
        const Sound* sound = sounds.getSoundByID(id);
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_FALSE(sound->soundFile().empty()) << id;
    }
    // The static lookup must agree with a list built here. It reports an id without a sound as
    // nullopt, where getSoundByID would return null.
    EXPECT_EQ(SoundList::lookupSoundFile(6), sounds.getSoundByID(6)->soundFile());
    EXPECT_EQ(SoundList::lookupSoundFile(10), std::nullopt);
}

TEST_F(RealTables, AnimationsSheetsStoreRowsAndMessages) {
    const AniList animations;
    for (const int id : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24}) {
        EXPECT_FALSE(animations.getAnimationName(id).empty()) << id;
    }
    const ResourceManager sheets;
    // The scenes are consecutive enum values, so counting from the first to the last covers each
    // of them; a scene added between them needs a sheet too.
    for (int scene = RES_SCENE_STARTUP; scene <= RES_SCENE_STATISTICS; ++scene) {
        EXPECT_FALSE(sheets.getResourceListByScene(static_cast<Resource_EnumID>(scene)).empty()) << scene;
    }
    const StoreList stores;
    for (int kind = 1; kind <= 4; ++kind) {
        ASSERT_NE(stores.getStoreByID(kind), nullptr) << kind;
        EXPECT_FALSE(stores.getStoreByID(kind)->UnlockPanelIcon.empty()) << kind;
    }
    const MessageList messages;
    for (const int kind : {1, 3, 5, 8, 22}) {
        EXPECT_NE(messages.getMessageByID(kind), nullptr) << kind;
    }
}
