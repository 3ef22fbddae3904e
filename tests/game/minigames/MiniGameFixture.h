#pragma once

#include <string>
#include <vector>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetSearch.h"
#include "support/EngineTest.h"

namespace minitest {

// The host's side of a visit: a scene underneath with a touch listener at a
// fixed priority (it belongs to no scene, so it hears what the module lets
// through), the hooks filled as a host would, and the results received.
class MiniGameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Volumes are the audio engine's, kept from one test to the next.
        engine::AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
        engine::AudioEngine::getInstance()->setEffectsVolume(1.0f);
        app().useAssetRoot(testsupport::HeadlessApp::builtAssetRoot());
        hostScene = engine::Scene::create();
        app().runScene(hostScene.get());
        listenUnderneath();
        MiniGTools* tools = MiniGTools::getInstance();
        tools->isSoundEnabledCallback = [this] { return soundOn; };
        tools->isNativeAdLoadedCallback = [this] { return adLoaded; };
        tools->showNativeAdCallback = [this](const engine::Rect& rect) { adRects.push_back(rect); };
        tools->hideNativeAdCallback = [this] { ++adHides; };
        tools->showLoadingNativeAdCallback = [this] { ++loadingAds; };
    }

    void TearDown() override {
        MiniGTools* tools = MiniGTools::getInstance();
        tools->isSoundEnabledCallback = nullptr;
        tools->isNativeAdLoadedCallback = nullptr;
        tools->showNativeAdCallback = nullptr;
        tools->hideNativeAdCallback = nullptr;
        tools->showLoadingNativeAdCallback = nullptr;
        tools->SetResultCallback(nullptr);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->removeEventListener(hostTouches.get());
        dispatcher->removeEventListener(hostKeys.get());
        hostScene.reset();
        EngineTest::TearDown();
    }

    // Pushes the module over the host's scene, as the host does.
    void openModule() {
        engine::Director::getInstance()->pushScene(MiniGame::loadMiniGame(true));
        MiniGTools::getInstance()->SetResultCallback([this](int result) { results.push_back(result); });
        app().step();
    }

    // The module's loading screen has run its 3 s and the list is shown.
    void openList() {
        openModule();
        app().advance(3.1f);
    }

    // From the list, through the preview, into the game of that index.
    void startGame(int index) {
        openList();
        enterGame(index);
    }
    // From the list shown now.
    void enterGame(int index) {
        tapWidget("Item_" + std::to_string(index + 1));
        app().step();
        tapWidget("Button_Start");
        app().step();
    }

    // The game screen of the running scene, or null.
    template <typename Game> Game* game() const {
        for (engine::Node* child : runningScene()->getChildren()) {
            if (auto* found = dynamic_cast<Game*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    engine::ui::Widget* widget(const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(runningScene()->findDescendantByName(name));
    }
    engine::Scene* runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

    void tapWidget(const std::string& name) {
        engine::ui::Widget* found = widget(name);
        ASSERT_NE(found, nullptr) << name;
        app().tapNode(found);
    }

    engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance()->getBackend());
    }
    // How many times the module's sound file of that name was started.
    int effectCount(const std::string& name) {
        int count = 0;
        for (const auto& effect : audio().effects()) {
            count += effect.path.ends_with("Minigames/Sound/" + name + ".ogg") ? 1 : 0;
        }
        return count;
    }

    engine::RefPtr<engine::Scene> hostScene;
    int hostTouchCount = 0;
    int hostKeyCount = 0;
    bool soundOn = true;
    bool adLoaded = false;
    std::vector<engine::Rect> adRects;
    int adHides = 0;
    int loadingAds = 0;
    std::vector<int> results;

private:
    void listenUnderneath() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        hostTouches = engine::EventListenerTouchOneByOne::create();
        hostTouches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++hostTouchCount;
            return true;
        };
        dispatcher->addEventListenerWithFixedPriority(hostTouches.get(), 1);
        hostKeys = engine::EventListenerKeyboard::create();
        hostKeys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++hostKeyCount; };
        dispatcher->addEventListenerWithFixedPriority(hostKeys.get(), 1);
    }

    engine::RefPtr<engine::EventListenerTouchOneByOne> hostTouches;
    engine::RefPtr<engine::EventListenerKeyboard> hostKeys;
};

} // namespace minitest
