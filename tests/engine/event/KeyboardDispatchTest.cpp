/*
 * Checks how key events travel through a running scene, from the front layer to those behind,
 * until one of them stops the event. The test layers write their name and the key code into the
 * fixture's journal, so the order of its entries after a back press shows who heard the key and
 * when. A last test, outside the fixture, keeps a layer alive while the app around it is replaced.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::KeyCode;
using Journal = std::vector<std::string>;

namespace {

// A screen that takes the back key, optionally marking it handled.
class BackLayer : public engine::Layer {
public:
    static BackLayer* create(std::string name, Journal* journal, bool handles) {
        auto* layer = initAndAutorelease(new BackLayer());
        layer->_name = std::move(name);
        layer->_journal = journal;
        layer->_handles = handles;
        return layer;
    }
    void onEnter() override {
        Layer::onEnter();
        // Listening is tied to the time in the scene: it starts after the base class has entered
        // and ends before it exits.
        setKeyboardEnabled(true);
    }
    void onExit() override {
        setKeyboardEnabled(false);
        Layer::onExit();
    }
    void onKeyReleased(KeyCode code, engine::Event* event) override {
        // The entry is written before the event is stopped, so a layer that handles the key still
        // shows up in the journal.
        _journal->push_back(_name + " " + std::to_string(static_cast<int>(code)));
        if (_handles) {
            event->stopPropagation();
        }
    }

private:
    std::string _name;
    // Not owned: the journal must outlive the last key event that reaches this layer.
    Journal* _journal = nullptr;
    bool _handles = false;
};

class KeyboardDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        app().runScene(scene);
    }
    engine::Scene* scene = nullptr;
    Journal journal;
};

TEST_F(KeyboardDispatchTest, BackKeyIsCodeSixAndGoesTopMostFirst) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    scene->addChild(BackLayer::create("screen", &journal, false));
    // The 10 puts the popup in front although it was added last, and as neither layer handles the
    // key, both hear it.
    scene->addChild(BackLayer::create("popup", &journal, false), 10);
    app().pressBack();
    EXPECT_EQ(journal, (Journal{"popup 6", "screen 6"}));
}

TEST_F(KeyboardDispatchTest, HandledKeyStopsTheListenersBehind) {
    scene->addChild(BackLayer::create("screen", &journal, true));
    BackLayer* popup = BackLayer::create("popup", &journal, true);
    scene->addChild(popup, 10);
    app().pressBack();
    EXPECT_EQ(journal, (Journal{"popup 6"}));

    journal.clear();
    // Leaving the scene runs the popup's onExit, which ends its listening, so the next press gets
    // through to the screen.
    popup->removeFromParent();
    app().pressBack();
    EXPECT_EQ(journal, (Journal{"screen 6"}));
}

TEST_F(KeyboardDispatchTest, LayersOutsideTheSceneOrDisabledHearNothing) {
    BackLayer* layer = BackLayer::create("screen", &journal, false);
    scene->addChild(layer);
    // Entering the scene switched the keyboard on, so it has to be switched off after addChild.
    layer->setKeyboardEnabled(false);
    app().pressBack();
    engine::Layer* plain = engine::Layer::create();
    plain->setKeyboardEnabled(true); // not in the scene
    app().pressBack();
    EXPECT_TRUE(journal.empty());
}

TEST_F(KeyboardDispatchTest, PressAndReleaseReachTheirOwnCallbacks) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode code, engine::Event*) {
        journal.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene);
    app().pressBack();
    // A back press also sends the release that the layers above react to. This listener has no
    // callback for it, so there is just one entry.
    EXPECT_EQ(journal, (Journal{"pressed 6"}));
}

} // namespace

namespace {

TEST(KeyboardLayerLifetimeTest, LayerThatOutlivesAnEngineResetIsDestroyedSafely) {
    // Declared outside the block so that this reference keeps the layer alive when the first app
    // is destroyed.
    engine::RefPtr<engine::Layer> layer;
    {
        testsupport::HeadlessApp app;
        layer = engine::Layer::create();
        layer->setKeyboardEnabled(true);
    }
    testsupport::HeadlessApp next;
    // Listening began under the first app. Ending it and destroying the layer under the second
    // must not reach for anything that went away with the first.
    layer->setKeyboardEnabled(false);
    layer.reset();
    // Nothing is compared here: the test passes if the press does not run into the destroyed
    // layer.
    next.pressBack();
}

} // namespace
