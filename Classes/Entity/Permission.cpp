/*
 * Decides whether an item may be used and records unlocks. lockKeyOf turns an id and type into the
 * item's key, which getItemPermission checks against the persistent store and then, for video
 * items, against the keys opened by video. unlockItem writes the store; setVideoUnlock touches
 * only the set in memory, which resetVideoLocks empties.
 */
#include "Entity/Permission.h"

#include "Entity/ClothClassList.h"
#include "engine/io/UserDefault.h"

namespace {
constexpr int kVideoLockType = 1;

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}
} // namespace

Permission::Permission(const ClothClassList* catalogue) : _catalogue(catalogue) {}

// The game's catalogue is fetched on use, so constructing a Permission without one does not itself
// load the tables.
const ClothClassList& Permission::catalogue() const {
    return _catalogue != nullptr ? *_catalogue : *ClothClassList::getInstance();
}

// The found flag tells an item with an empty key apart from no item at all; an unknown type also
// gives found = false.
Permission::LockKey Permission::lockKeyOf(int id, int type) const {
    switch (type) {
    case PERMISSION_MATERIAL:
        if (const GMaterial* material = catalogue().getMaterialByID(id)) {
            return {true, material->Key, material->LockType == kVideoLockType};
        }
        break;
    case PERMISSION_CLOTH:
        if (const Cloth* cloth = catalogue().getClothByID(id)) {
            return {true, cloth->Key, cloth->LockType == kVideoLockType};
        }
        break;
    case PERMISSION_AVATAR:
        // Outfit items and stickers have no LockType, so a video cannot open them.
        if (const Avatar* avatar = catalogue().getAvatarByID(id)) {
            return {true, avatar->ItemKey, false};
        }
        break;
    case PERMISSION_DECORATION:
        if (const Decoration* decoration = catalogue().getDecorationByID(id)) {
            return {true, decoration->ItemKey, false};
        }
        break;
    default:
        break;
    }
    return {};
}

bool Permission::getItemPermission(int id, int type) const {
    const LockKey lock = lockKeyOf(id, type);
    if (!lock.found) {
        return false;
    }
    // The table's IsLock and IsDefaultLock are not looked at here; the answer covers only unlocks
    // recorded under the key.
    if (store().getBoolForKey(lock.key, false)) {
        return true;
    }
    return lock.videoLockable && isVideoUnlock(lock.key);
}

void Permission::unlockItem(int id, int type) {
    const LockKey lock = lockKeyOf(id, type);
    // A row without a key would share one flag with every other such row.
    if (lock.found && !lock.key.empty()) {
        store().setBoolForKey(lock.key, true);
    }
    store().flush();
}

void Permission::setVideoUnlock(const std::string& key) {
    _videoUnlockKeys.insert(key);
}

bool Permission::isVideoUnlock(const std::string& key) const {
    return _videoUnlockKeys.count(key) != 0;
}

void Permission::resetVideoLocks() {
    _videoUnlockKeys.clear();
}
