/*
 * Sets up the asset pack, the first resource group and a log sink for tests that run a game day,
 * and gathers warnings and errors in problems for them to check.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Entity/ResourceManager.h"
#include "UI/GameScene.h"
#include "engine/base/Log.h"
#include "support/EngineTest.h"

// A working day on the built asset pack, with every warning and error line kept.
class DayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app().useAssetRoot(testsupport::HeadlessApp::builtAssetRoot());
        ResourceManager::getInstance()->loadResourceByScene(static_cast<Resource_EnumID>(0));
        // Installed after loading, so problems starts with what the test itself causes. The sink
        // captures this and must be replaced before the fixture goes, which TearDown does first.
        _previousSink = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
                problems.push_back(line);
            }
        });
    }
    void TearDown() override {
        engine::setLogSink(std::move(_previousSink));
        EngineTest::TearDown();
    }

    GameScene* startDay() {
        GameScene* scene = GameScene::scene();
        app().runScene(scene);
        return scene;
    }

    std::vector<std::string> problems;

private:
    engine::LogSink _previousSink;
};
