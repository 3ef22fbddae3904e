#pragma once

#include <memory>

#include "Framework/SaveId.h"
#include "Framework/SaveStore.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// Persisted values by SAVE_ID. Every get and set goes straight to the store;
// every set is on disk when it returns.
class SaveManage : public wex::Singleton<SaveManage, engine::Ref> {
public:
    SaveManage();

    int getIntSave(SAVE_ID id, int defaultValue);
    void setIntSave(SAVE_ID id, int value);
    bool getBoolSave(SAVE_ID id, bool defaultValue);
    void setBoolSave(SAVE_ID id, bool value);

    // Replaces the store; null goes back to the engine's user-default store.
    void setStore(std::unique_ptr<SaveStore> store);

private:
    std::unique_ptr<SaveStore> _store;
};
