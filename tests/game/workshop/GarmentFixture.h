/*
 * Prepares what garment tests share: an order kept in the Player singleton and a scene to draw it
 * in. SetUp runs the base set-up first, then chooses the asset folder before the scene starts
 * running. Tests fill the order through the static helpers before they add a renderer. Since
 * Player is shared by all tests in the process, it is reset both before and after a test.
 */
#pragma once

#include <string>

#include "Entity/ItemData.h"
#include "Entity/Player.h"
#include "Workshop/ClothRender.h"
#include "engine/io/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/PixelProbe.h"

// The built asset pack, a running scene whose frames are drawn on a 960 x
// 640 window, and an empty order in Player.
class GarmentFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app().useAssetRoot(testsupport::HeadlessApp::builtAssetRoot());
        pixelprobe::installFrameRenderer();
        Player::getInstance()->reset();
        scene = engine::Scene::create();
        app().runScene(scene);
    }
    void TearDown() override {
        Player::getInstance()->reset();
        EngineTest::TearDown();
    }

    static void order(int clothID, int materialID) {
        Player::getInstance()->setClothID(clothID);
        Player::getInstance()->setMaterialID(materialID);
    }
    // Text, scale and rotation are set before Player gets the item, so nothing there meets a
    // half-filled one.
    static ItemData* attach(int type, int itemID, engine::Vec2 position, const std::string& text = "",
                            float scale = 1, float rotation = 0) {
        auto* item = new ItemData(type, itemID, position);
        item->_text = text;
        item->_scale = scale;
        item->_rotation = rotation;
        Player::getInstance()->addItemData(item);
        return item;
    }
    // A renderer of the current order added to the scene (so it composes).
    ClothRender* showRenderer(engine::Vec2 position = {480, 320}, float scale = 1) {
        // If creation fails, nothing is added and the caller receives null.
        ClothRender* render = engine::createObject<ClothRender>();
        if (render) {
            render->setPosition(position);
            render->setScale(scale);
            scene->addChild(render);
        }
        return render;
    }

    static engine::ImageData picture(const std::string& name) {
        return engine::loadPngFile(testsupport::HeadlessApp::builtAssetRoot() + "/" + name);
    }
    engine::Scene* scene = nullptr;
};
