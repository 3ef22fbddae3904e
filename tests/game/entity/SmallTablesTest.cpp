/*
 * Covers the lists of sounds, messages and shops with short written tables. Lookups return the
 * first row with the id, or null if there is none, and a sound also builds its file name from two
 * columns.
 */
#include <gtest/gtest.h>

#include "Entity/MessageList.h"
#include "Entity/SoundList.h"
#include "Entity/StoreList.h"
#include "TableFolder.h"

TEST(SoundListTest, FilesOfTheFirstRowOfAnId) {
    TableFolder folder;
    // The name is folder text plus file text plus ".ogg", joined without a separator: "music/" and
    // "bell" give "music/bell.ogg". The slash must therefore be in the table, and an empty or
    // absent folder leaves just "click.ogg" or "Null.ogg". A file text of "null" drops the folder
    // as well and gives an empty name.
    const SoundList sounds(folder.table(R"([
        {"SoundID": 6, "AndroidFile": "music/", "MusicFile": "bell"},
        {"SoundID": 6, "AndroidFile": "other/", "MusicFile": "gong"},
        {"SoundID": 7, "AndroidFile": "music/", "MusicFile": "null"},
        {"SoundID": 8, "AndroidFile": "", "MusicFile": "click"},
        {"SoundID": 9, "MusicFile": "Null"}
    ])"));
    ASSERT_NE(sounds.getSoundByID(6), nullptr);
    EXPECT_EQ(sounds.getSoundByID(6)->soundFile(), "music/bell.ogg");
    EXPECT_EQ(sounds.getSoundByID(7)->soundFile(), "");
    EXPECT_EQ(sounds.getSoundByID(8)->soundFile(), "click.ogg");
    // Only the exact word means no file.
    EXPECT_EQ(sounds.getSoundByID(9)->soundFile(), "Null.ogg");
    EXPECT_EQ(sounds.getSoundByID(10), nullptr);
}

TEST(MessageAndStoreListTest, LookupsByIdGiveTheFirstRow) {
    TableFolder folder;
    const MessageList messages(folder.table(R"([{"MessageID": 5, "MessageName": "No video"},
                                               {"MessageID": 5, "MessageName": "later"}])"));
    ASSERT_NE(messages.getMessageByID(5), nullptr);
    EXPECT_EQ(messages.getMessageByID(5)->MessageName, "No video");
    EXPECT_EQ(messages.getMessageByID(4), nullptr);

    const StoreList stores(folder.table(R"([{"ID": 2, "UnlockPanelIcon": "title_2.png",
                                             "UnlockItemNameIcon": "name_2.png"}])"));
    ASSERT_NE(stores.getStoreByID(2), nullptr);
    EXPECT_EQ(stores.getStoreByID(2)->UnlockPanelIcon, "title_2.png");
    EXPECT_EQ(stores.getStoreByID(2)->UnlockItemNameIcon, "name_2.png");
    EXPECT_EQ(stores.getStoreByID(1), nullptr);
}
