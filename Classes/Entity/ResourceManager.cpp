/*
 * Filters the sheet records by scene and passes each match's plist name to the sprite frame cache,
 * to be retained on load and released on removal. Removal can also schedule one delayed texture
 * purge with the manager as its target. The records are filled once, at construction, so the
 * pointers handed out stay valid as long as the manager lives.
 */
#include "Entity/ResourceManager.h"

#include "Entity/RecordTable.h"
#include "Framework/ConfigDataCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {
engine::Scheduler& scheduler() {
    return *engine::Director::getInstance()->getScheduler();
}
} // namespace

ResourceManager::ResourceManager() : ResourceManager(ConfigDataCenter::getInstance()->gather()) {}

ResourceManager::ResourceManager(const rapidjson::Value* table)
    : _resources(RecordTable::readAll<Resource>(table)) {}

ResourceManager::~ResourceManager() {
    // A pending purge is registered under this object's address, so it is cancelled before that
    // address goes stale.
    scheduler().unscheduleAllForTarget(this);
}

std::vector<const Resource*> ResourceManager::getResourceListByScene(Resource_EnumID scene) const {
    std::vector<const Resource*> sheets;
    for (const std::unique_ptr<Resource>& resource : _resources) {
        if (resource->Scene == scene) {
            sheets.push_back(resource.get());
        }
    }
    return sheets;
}

void ResourceManager::loadResourceByResourceID(int id) {
    const Resource* resource =
        RecordTable::findFirst(_resources, [id](const Resource& record) { return record.ID == id; });
    if (resource != nullptr) {
        engine::SpriteFrameCache::getInstance()->retainSpriteFramesWithFile(resource->plistFile());
    }
}

void ResourceManager::loadResourceByScene(Resource_EnumID scene) {
    for (const Resource* resource : getResourceListByScene(scene)) {
        // Files are not deduplicated: one listed twice for a scene is retained twice here and
        // released twice in removeResourceByScene, which keeps the calls paired.
        engine::SpriteFrameCache::getInstance()->retainSpriteFramesWithFile(resource->plistFile());
    }
}

void ResourceManager::removeResourceByScene(Resource_EnumID scene, bool clear) {
    for (const Resource* resource : getResourceListByScene(scene)) {
        engine::SpriteFrameCache::getInstance()->releaseSpriteFramesFromFile(resource->plistFile());
    }
    if (clear) {
        delayClearMemory();
    }
}

void ResourceManager::delayClearMemory() {
    // The callback captures nothing; this and the key only identify the pending entry.
    scheduler().scheduleOnce([](float) { engine::TextureCache::getInstance()->removeUnusedTextures(); }, this,
                             kClearDelay, kClearKey, false);
}
