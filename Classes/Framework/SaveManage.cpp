/*
 * Reads and writes persisted values by id. Each call turns the id into a text key through
 * SaveMapping and hands that key to the current store. An id without a key does not reach the
 * store: a get returns the caller's default and a set does nothing.
 */
#include "Framework/SaveManage.h"

#include <string>

#include "Framework/SaveMapping.h"
#include "engine/io/UserDefault.h"

namespace {

// The engine's store, looked up at every call so a store reopened elsewhere
// (a new data folder in tests) is the one used.
class UserDefaultStore : public SaveStore {
public:
    int getInteger(const std::string& key, int defaultValue) override {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, defaultValue);
    }
    void setInteger(const std::string& key, int value) override {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(key, value);
        // Flushing after each write keeps the order of writes meaningful: GameApp's first-run step
        // relies on the coins being stored before the flag that says so.
        store->flush();
    }
    bool getBool(const std::string& key, bool defaultValue) override {
        return engine::UserDefault::getInstance()->getBoolForKey(key, defaultValue);
    }
    void setBool(const std::string& key, bool value) override {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey(key, value);
        store->flush();
    }
};

} // namespace

SaveManage::SaveManage() : _store(std::make_unique<UserDefaultStore>()) {}

void SaveManage::setStore(std::unique_ptr<SaveStore> store) {
    // _store must not become null, since the getters and setters use it unchecked. The previous
    // store is destroyed by the assignment, and its values are not carried over.
    _store = store ? std::move(store) : std::make_unique<UserDefaultStore>();
}

int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    const std::string key = SaveMapping::getSaveKey(id);
    return key.empty() ? defaultValue : _store->getInteger(key, defaultValue);
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    const std::string key = SaveMapping::getSaveKey(id);
    if (!key.empty()) {
        _store->setInteger(key, value);
    }
}

bool SaveManage::getBoolSave(SAVE_ID id, bool defaultValue) {
    const std::string key = SaveMapping::getSaveKey(id);
    return key.empty() ? defaultValue : _store->getBool(key, defaultValue);
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    const std::string key = SaveMapping::getSaveKey(id);
    if (!key.empty()) {
        _store->setBool(key, value);
    }
}
