#pragma once

#include <set>
#include <string>

#include "Framework/Singleton.h"

class ClothClassList;

// Kinds of lockable item, as the screens pass them.
enum PermissionItemType : int {
    PERMISSION_MATERIAL = 1,
    PERMISSION_CLOTH = 2,
    PERMISSION_AVATAR = 3,
    PERMISSION_DECORATION = 4,
};

// Whether a lockable item may be used. A coin unlock is a bool under the
// item's key in the user-default store and lasts for good; fabrics and
// garments whose LockType is 1 also open for the current job once a
// rewarded video for their key has been watched.
class Permission : public wex::Singleton<Permission> {
public:
    // Items are looked up in the catalogue given, else the game's one.
    explicit Permission(const ClothClassList* catalogue = nullptr);

    bool getItemPermission(int id, int type) const;
    // Stores the coin unlock of the item (nothing for an id without a
    // record or a record without a key) and flushes the store.
    void unlockItem(int id, int type);

    void setVideoUnlock(const std::string& key);
    bool isVideoUnlock(const std::string& key) const;
    // A job has finished: video unlocks end with it.
    void resetVideoLocks();

private:
    struct LockKey {
        bool found = false;
        std::string key;
        bool videoLockable = false;
    };

    LockKey lockKeyOf(int id, int type) const;
    const ClothClassList& catalogue() const;

    const ClothClassList* _catalogue;
    std::set<std::string> _videoUnlockKeys;
};
