/*
 * Checks lookups of characters and their actions when ids repeat, are absent or are loaded anew.
 * Within one table the first matching row wins, whereas a second initItemList call replaces the
 * whole list.
 */
#include <gtest/gtest.h>

#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "TableFolder.h"

TEST(RoleListTest, TheFirstRowOfACharacterStays) {
    TableFolder folder;
    RoleList roles(folder.table(R"([{"ID": 1, "Json": "first.json"}, {"ID": 1, "Json": "second.json"},
                                    {"ID": 2, "HelpSoundID": 57}])"));
    ASSERT_NE(roles.getRoleByID(1), nullptr);
    EXPECT_EQ(roles.getRoleByID(1)->Json, "first.json");
    EXPECT_EQ(roles.getRoleByID(2)->HelpSoundID, 57);
    EXPECT_EQ(roles.getRoleByID(3), nullptr);

    roles.initItemList(folder.table(R"([{"ID": 3}])"));
    EXPECT_EQ(roles.getRoleByID(1), nullptr);
    EXPECT_NE(roles.getRoleByID(3), nullptr);
    // A root that is an object holds no rows, but the old ones are dropped all the same, so
    // character 3 is gone.
    roles.initItemList(folder.table("{}"));
    EXPECT_EQ(roles.getRoleByID(3), nullptr);
}

TEST(RoleActionListTest, ActionsMatchCharacterAndNumberTogether) {
    TableFolder folder;
    RoleActionList actions(folder.table(R"([
        {"ID": 1, "ActionID": 7, "ActionName": "fidget_a"},
        {"ID": 2, "ActionID": 0, "ActionName": "idle"},
        {"ID": 1, "ActionID": 7, "ActionName": "fidget_b"},
        {"ID": 2, "ActionID": 9, "ActionName": "walk_back"}
    ])"));
    ASSERT_NE(actions.getRoleActionByID(1, 7), nullptr);
    EXPECT_EQ(actions.getRoleActionByID(1, 7)->ActionName, "fidget_a");
    EXPECT_EQ(actions.getRoleActionByID(2, 9)->ActionName, "walk_back");
    // Character 2 and action 7 both occur, but not in the same row, so the pair has no match; the
    // same holds for character 1 with action 0.
    EXPECT_EQ(actions.getRoleActionByID(2, 7), nullptr);
    EXPECT_EQ(actions.getRoleActionByID(1, 0), nullptr);

    actions.initItemList(folder.table("[]"));
    EXPECT_EQ(actions.getRoleActionByID(1, 7), nullptr);
}
