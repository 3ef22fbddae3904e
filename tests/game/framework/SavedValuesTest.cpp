/*
 * Checks saved values at two levels: the mapping from ids to key names, and SaveManage, which uses
 * those keys to read and write the store. The tests with a SaveManage first create a temporary
 * data folder, so each begins with an empty store. Writes are confirmed by closing the store and
 * reading the file again.
 */
#include <gtest/gtest.h>

#include "Framework/SaveManage.h"
#include "Framework/SaveMapping.h"
#include "TempDataFolder.h"
#include "engine/io/UserDefault.h"

TEST(SavedValues, KeysFollowTheTable) {
    // Ids start at 1, so id n is compared with entry n - 1. The order is part of the contract:
    // moving an id would attach old saved values to another meaning.
    const char* expected[] = {"IS_SOUND_ON",
                              "SAVE_ID_BOOL_IS_FIRST_INSTALL",
                              "SAVE_ID_INT_COIN",
                              "SAVE_ID_INT_AVATAR_SUITID",
                              "SAVE_ID_INT_AVATAR_COATID",
                              "SAVE_ID_INT_AVATAR_PANTSID",
                              "SAVE_ID_INT_AVATAR_CATID",
                              "SAVE_ID_INT_AVATAR_ITEMID",
                              "SAVE_ID_INT_GAME_DAYS"};
    for (int id = 1; id <= 9; ++id) {
        EXPECT_EQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(id)), expected[id - 1]);
    }
    EXPECT_EQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(0)), "");
    EXPECT_EQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(10)), "");
    EXPECT_EQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(-1)), "");
}

TEST(SavedValues, FreshStoreGivesTheCallersDefaults) {
    TempDataFolder folder;
    SaveManage save;
    EXPECT_EQ(save.getIntSave(SAVE_ID_INT_COIN, 0), 0);
    EXPECT_TRUE(save.getBoolSave(IS_SOUND_ON, true));
    EXPECT_FALSE(save.getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
}

TEST(SavedValues, EverySetIsInTheStoreFileWhenItReturns) {
    TempDataFolder folder;
    SaveManage save;
    save.setIntSave(SAVE_ID_INT_COIN, 325);
    save.setBoolSave(IS_SOUND_ON, false);
    // Reopening the store file is what the next launch sees.
    engine::UserDefault::destroyInstance();
    // The same SaveManage is used after its store was destroyed, so it must fetch the current
    // instance on each call and not keep a pointer.
    EXPECT_EQ(save.getIntSave(SAVE_ID_INT_COIN, 0), 325);
    EXPECT_FALSE(save.getBoolSave(IS_SOUND_ON, true));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("SAVE_ID_INT_COIN", 0), 325);
}

TEST(SavedValues, IdsOutsideTheTableWriteNothing) {
    TempDataFolder folder;
    SaveManage save;
    save.setIntSave(static_cast<SAVE_ID>(10), 5);
    // Returns the default 7; a 5 would mean the write had gone through.
    EXPECT_EQ(save.getIntSave(static_cast<SAVE_ID>(10), 7), 7);
    // Looks in the store directly, past SaveManage, for a stray entry.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("", -1), -1);
}
