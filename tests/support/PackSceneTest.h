#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Entity/ResourceManager.h"
#include "Framework/SoundManage.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// A headless engine reading the built asset pack with the sheets of
// resource scene 0 (always loaded in the game), a running scene to add nodes
// to and a record of the sound ids the game asks for.
class PackSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app().useAssetRoot(HeadlessApp::builtAssetRoot());
        ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_STARTUP);
        scene = engine::Scene::create();
        app().runScene(scene);
        SoundManage::getInstance()->setSoundLookup([this](RES_SOUND_ID id) -> std::optional<std::string> {
            sounds.push_back(id);
            return std::nullopt;
        });
    }
    void TearDown() override {
        SoundManage::getInstance()->setSoundLookup(nullptr);
        EngineTest::TearDown();
    }

    bool played(RES_SOUND_ID id) const { return std::find(sounds.begin(), sounds.end(), id) != sounds.end(); }

    engine::Scene* scene = nullptr;
    std::vector<RES_SOUND_ID> sounds;
};

} // namespace testsupport
