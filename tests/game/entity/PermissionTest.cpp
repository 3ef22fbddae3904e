/*
 * These tests check which items are open to the player. A video unlock is kept by key in the
 * Permission object and ends with resetVideoLocks(), while unlockItem() finds the item's key in
 * the catalogue and stores a flag under it in UserDefault. Destroying the UserDefault instance and
 * making a new Permission imitates a new launch, which only the stored flags survive. Items with
 * the same key share one flag, and items without a key can't be unlocked.
 */
#include <gtest/gtest.h>

#include "Entity/ClothClassList.h"
#include "Entity/Permission.h"
#include "TableFolder.h"
#include "engine/io/UserDefault.h"

namespace {

// Holds one video-lockable and one coin-only item for both garments and materials, which is what
// the tests compare. The member order matters: the catalogue is built from the folder's tables,
// and the permission keeps to the catalogue's address.
class Permissions : public testing::Test {
protected:
    Permissions()
        : catalogue(ClothClassList::Tables{
              folder.table(R"([{"ID": 5, "Key": "CLOTH_VIDEO", "LockType": 1},
                               {"ID": 6, "Key": "CLOTH_COINS", "LockType": 0}])"),
              folder.table(R"([{"ID": 1, "Key": "MAT_VIDEO", "LockType": 1},
                               {"ID": 2, "Key": "MAT_COINS", "LockType": 0}])"),
              nullptr,
              nullptr,
              folder.table(R"([{"DecorationID": 8, "ItemKey": "DECO_SHARED"},
                               {"DecorationID": 9, "ItemKey": "DECO_SHARED"}])"),
              folder.table(R"([{"AvatarID": 7, "ItemKey": "AVATAR_HAT"}])"),
          }),
          permission(&catalogue) {}

    // Reads the store directly, past Permission, so a test can tell a stored flag from an unlock
    // held in memory.
    static bool stored(const char* key) {
        return engine::UserDefault::getInstance()->getBoolForKey(key, false);
    }

    TableFolder folder;
    ClothClassList catalogue;
    Permission permission;
};

} // namespace

TEST_F(Permissions, EverythingStartsLocked) {
    const std::pair<int, int> items[] = {{5, 2}, {6, 2}, {1, 1}, {2, 1}, {8, 4}, {7, 3}};
    for (const auto& [id, type] : items) {
        EXPECT_FALSE(permission.getItemPermission(id, type)) << id << " of type " << type;
    }
}

TEST_F(Permissions, AVideoOpensALockableGarmentOrFabricForOneJob) {
    // Videos unlock by key, but permission is asked for by id and type, so the checks below also
    // cover the way from id to key through the catalogue.
    permission.setVideoUnlock("CLOTH_VIDEO");
    permission.setVideoUnlock("MAT_VIDEO");
    EXPECT_TRUE(permission.isVideoUnlock("CLOTH_VIDEO"));
    EXPECT_TRUE(permission.getItemPermission(5, PERMISSION_CLOTH));
    EXPECT_TRUE(permission.getItemPermission(1, PERMISSION_MATERIAL));

    permission.resetVideoLocks();
    EXPECT_FALSE(permission.isVideoUnlock("CLOTH_VIDEO"));
    EXPECT_FALSE(permission.getItemPermission(5, PERMISSION_CLOTH));
    EXPECT_FALSE(permission.getItemPermission(1, PERMISSION_MATERIAL));
    // Nothing of the video was stored.
    EXPECT_FALSE(stored("CLOTH_VIDEO"));
}

TEST_F(Permissions, AVideoNeverOpensItemsThatAreNotVideoLockable) {
    // The first two have LockType 0, and the avatar and decoration rows have no LockType at all. A
    // video must leave each of them closed even though its key was announced.
    for (const char* key : {"MAT_COINS", "CLOTH_COINS", "AVATAR_HAT", "DECO_SHARED"}) {
        permission.setVideoUnlock(key);
    }
    EXPECT_FALSE(permission.getItemPermission(2, PERMISSION_MATERIAL));
    EXPECT_FALSE(permission.getItemPermission(6, PERMISSION_CLOTH));
    EXPECT_FALSE(permission.getItemPermission(7, PERMISSION_AVATAR));
    EXPECT_FALSE(permission.getItemPermission(8, PERMISSION_DECORATION));
}

TEST_F(Permissions, ACoinUnlockIsStoredUnderTheItemsKeyForGood) {
    // Garment 5 could also be opened by a video. Unlocked this way it must be stored like the
    // others.
    permission.unlockItem(5, PERMISSION_CLOTH);
    permission.unlockItem(2, PERMISSION_MATERIAL);
    permission.unlockItem(7, PERMISSION_AVATAR);
    EXPECT_TRUE(stored("CLOTH_VIDEO"));
    EXPECT_TRUE(stored("MAT_COINS"));
    EXPECT_TRUE(stored("AVATAR_HAT"));
    // Ending the video unlocks must not take back what was unlocked for good.
    permission.resetVideoLocks();

    // A new launch: a fresh store on the same file and a fresh permission.
    engine::UserDefault::destroyInstance();
    // Shares only the catalogue with the first permission, so an open item here can come only from
    // the store.
    const Permission relaunched(&catalogue);
    EXPECT_TRUE(relaunched.getItemPermission(5, PERMISSION_CLOTH));
    EXPECT_TRUE(relaunched.getItemPermission(2, PERMISSION_MATERIAL));
    EXPECT_TRUE(relaunched.getItemPermission(7, PERMISSION_AVATAR));
    // Garment 6 was not unlocked, which shows that the flags are kept per item and not for the
    // whole type.
    EXPECT_FALSE(relaunched.getItemPermission(6, PERMISSION_CLOTH));
}

TEST_F(Permissions, ItemsSharingAKeyUnlockTogether) {
    // Decorations 8 and 9 have the same ItemKey, so the single flag stored for 8 also opens 9.
    permission.unlockItem(8, PERMISSION_DECORATION);
    EXPECT_TRUE(permission.getItemPermission(8, PERMISSION_DECORATION));
    EXPECT_TRUE(permission.getItemPermission(9, PERMISSION_DECORATION));
}

TEST_F(Permissions, UnknownItemsAndTypesAreRefusedAndStoreNothing) {
    permission.unlockItem(99, PERMISSION_CLOTH);
    // Garment 5 exists, but type 7 does not. If the type were ignored, the key CLOTH_VIDEO would
    // be stored, which the next line rules out.
    permission.unlockItem(5, 7);
    EXPECT_FALSE(stored("CLOTH_VIDEO"));
    EXPECT_FALSE(permission.getItemPermission(99, PERMISSION_CLOTH));
    // Garment 5 asked for under another type is looked up there.
    EXPECT_FALSE(permission.getItemPermission(5, 7));
    EXPECT_FALSE(permission.getItemPermission(5, 0));
}

// Keys come from the tables as they are: characters a store file might use
// for itself must come back unchanged, and rows without a key must not
// share one flag.
TEST(PermissionKeys, KeysAreKeptExactlyAndAnEmptyKeyUnlocksNothing) {
    TableFolder folder;
    const ClothClassList catalogue(ClothClassList::Tables{
        nullptr, nullptr, nullptr, nullptr,
        folder.table(R"([{"DecorationID": 1, "ItemKey": "say \"hi\" <b>=1</b>\nnext;--"},
                         {"DecorationID": 2, "ItemKey": "sch\u00f6n \u2713"},
                         {"DecorationID": 3},
                         {"DecorationID": 4, "ItemKey": ""}])")});
    Permission permission(&catalogue);
    // Row 4 is left out on purpose. Row 3 has no key and row 4 an empty one, so if unlocking 3
    // stored a flag under the empty key, 4 would turn up open below.
    for (const int id : {1, 2, 3}) {
        permission.unlockItem(id, PERMISSION_DECORATION);
    }

    // Dropping the instance makes the checks below read the keys back from the file, quotes, line
    // break and non-ASCII letters included.
    engine::UserDefault::destroyInstance();
    const Permission relaunched(&catalogue);
    EXPECT_TRUE(relaunched.getItemPermission(1, PERMISSION_DECORATION));
    EXPECT_TRUE(relaunched.getItemPermission(2, PERMISSION_DECORATION));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("say \"hi\" <b>=1</b>\nnext;--", false));
    // The same key cut off at its line break must be unknown, so a key may not be split or
    // shortened when it is saved.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("say \"hi\" <b>=1</b>", false));
    EXPECT_FALSE(relaunched.getItemPermission(3, PERMISSION_DECORATION));
    EXPECT_FALSE(relaunched.getItemPermission(4, PERMISSION_DECORATION));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("", false));
}
