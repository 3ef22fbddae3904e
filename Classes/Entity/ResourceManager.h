#pragma once

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Entity/Resource.h"
#include "Entity/ResourceEnumID.h"
#include "Framework/Singleton.h"
#include "engine/base/Ref.h"

// Adds and removes the sprite sheets of each resource scene, and purges the
// textures nothing uses any more shortly after a screen has gone.
class ResourceManager : public wex::Singleton<ResourceManager, engine::Ref> {
public:
    static constexpr const char* kClearKey = "SCHEDULE_CLEAR";
    static constexpr float kClearDelay = 0.02f;

    // Reads "config/gather.json".
    ResourceManager();
    explicit ResourceManager(const rapidjson::Value* table);
    ~ResourceManager() override;

    // The sheets of the scene, in file order.
    std::vector<const Resource*> getResourceListByScene(Resource_EnumID scene) const;
    // The first sheet with that id; nothing for an unknown id.
    void loadResourceByResourceID(int id);
    void loadResourceByScene(Resource_EnumID scene);
    // With clear, the purge follows.
    void removeResourceByScene(Resource_EnumID scene, bool clear);
    // The purge alone: once, kClearDelay seconds later; asking again while it
    // is pending adds nothing.
    void delayClearMemory();

private:
    std::vector<std::unique_ptr<Resource>> _resources;
};
