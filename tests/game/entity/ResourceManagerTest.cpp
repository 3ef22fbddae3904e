/*
 * Tests how sprite sheets are loaded and dropped by id or by scene, and when their textures leave
 * memory. The fixture writes real sheet and image files to a temporary folder and gives the
 * manager a table naming them. The tests then look for results in the shared frame and texture
 * caches, so these must be emptied after each test. Frames go at once on removal, while textures
 * wait for a scheduled task that the tests reach by advancing frames by hand.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Entity/ResourceManager.h"
#include "TableFolder.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

namespace {

// The sheet holds one frame that covers its whole 4 by 4 image, and the image file has the same
// name as the frame. One name therefore serves both lookups, with the texture key adding the
// folder: "measure.png" and "sheets/measure.png".
std::string sheetOf(const std::string& frame) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>)" +
           frame + R"(</key><dict>
      <key>frame</key><string>{{0,0},{4,4}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>sourceSize</key><string>{4,4}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>)" +
           frame + R"(</string><key>size</key><string>{4,4}</string></dict>
</dict></plist>)";
}

class Sheets : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::make_unique<TableFolder>();
        for (const char* name : {"measure", "other", "startup"}) {
            const std::string frame = std::string(name) + ".png";
            folder->write(std::string("sheets/") + name + ".plist", sheetOf(frame));
            engine::ImageData image;
            image.width = 4;
            image.height = 4;
            // Four bytes for each of the 16 pixels, 64 in all, give an opaque white image.
            image.rgba.assign(4 * 4 * 4, 255);
            engine::savePngFile(folder->path() + "/sheets/" + frame, image);
        }
        // Id 1 appears twice, in different scenes, to show which row wins. The sheet "missing" has
        // a row but no files, so loading its scene has to get past it.
        manager = std::make_unique<ResourceManager>(folder->table(R"([
            {"ID": 1, "File": "sheets/measure", "Scene": 5},
            {"ID": 2, "File": "sheets/startup", "Scene": 0},
            {"ID": 1, "File": "sheets/other", "Scene": 6},
            {"ID": 3, "File": "sheets/missing", "Scene": 5}
        ])"));
    }
    void TearDown() override {
        // The caches outlive the test, so they are emptied while the engine still runs; the base
        // class ends its part last.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        manager.reset();
        folder.reset();
        EngineTest::TearDown();
    }

    static bool hasFrame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }
    static bool hasTexture(const char* file) {
        return engine::TextureCache::getInstance()->getTextureForKey(file) != nullptr;
    }
    engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

    std::unique_ptr<TableFolder> folder;
    std::unique_ptr<ResourceManager> manager;
};

} // namespace

TEST_F(Sheets, ScenesListTheirSheetsInFileOrder) {
    const auto measuring = manager->getResourceListByScene(RES_SCENE_MEASURE);
    ASSERT_EQ(measuring.size(), 2u);
    EXPECT_EQ(measuring[0]->File, "sheets/measure");
    EXPECT_EQ(measuring[1]->File, "sheets/missing");
    EXPECT_TRUE(manager->getResourceListByScene(RES_SCENE_STATISTICS).empty());
}

TEST_F(Sheets, LoadingByIdTakesTheFirstRowOfTheId) {
    manager->loadResourceByResourceID(1);
    EXPECT_TRUE(hasFrame("measure.png"));
    EXPECT_FALSE(hasFrame("other.png"));
    // An id without a row has to be ignored; there is no result to check beyond returning.
    manager->loadResourceByResourceID(42);
}

TEST_F(Sheets, TexturesOfARemovedSceneArePurgedOnceShortlyAfter) {
    manager->loadResourceByScene(RES_SCENE_STARTUP);
    manager->loadResourceByScene(RES_SCENE_MEASURE);
    ASSERT_TRUE(hasFrame("measure.png"));
    ASSERT_TRUE(hasTexture("sheets/measure.png"));
    // Other tasks may already be running, so the count is compared with this start value and not
    // with a fixed number.
    const size_t tasksBefore = scheduler().getTaskCount();

    manager->removeResourceByScene(RES_SCENE_MEASURE, true);
    EXPECT_FALSE(hasFrame("measure.png"));
    EXPECT_TRUE(scheduler().isScheduled(ResourceManager::kClearKey, manager.get()));
    // Two further requests join the pending purge: the count rises by one in total, not by three.
    manager->delayClearMemory();
    manager->removeResourceByScene(RES_SCENE_MEASURE, true);
    EXPECT_EQ(scheduler().getTaskCount(), tasksBefore + 1);

    // The purge falls between these two frames: 0.01 seconds is too early, 0.01 + 0.011 = 0.021 is
    // enough. A longer delay in the manager would break the second check.
    app().frame(0.01f);
    EXPECT_TRUE(hasTexture("sheets/measure.png"));
    app().frame(0.011f);
    EXPECT_FALSE(hasTexture("sheets/measure.png"));
    EXPECT_FALSE(scheduler().isScheduled(ResourceManager::kClearKey, manager.get()));
    // The start-up sheets stay: their frames still use their texture.
    EXPECT_TRUE(hasFrame("startup.png"));
    EXPECT_TRUE(hasTexture("sheets/startup.png"));
}

TEST_F(Sheets, RemovingWithoutClearLeavesTheTexturesForTheNextScreen) {
    manager->loadResourceByScene(RES_SCENE_MEASURE);
    const size_t tasksBefore = scheduler().getTaskCount();
    manager->removeResourceByScene(RES_SCENE_MEASURE, false);
    EXPECT_FALSE(hasFrame("measure.png"));
    EXPECT_EQ(scheduler().getTaskCount(), tasksBefore);
    // This is well past the 0.021 seconds within which a requested purge has run, so a texture
    // still present was not just waiting its turn.
    app().advance(0.1f);
    EXPECT_TRUE(hasTexture("sheets/measure.png"));
}
