#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DayTest.h"
#include "Entity/Permission.h"
#include "Entity/ResourceManager.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "UI/GameScene.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetSearch.h"

// A host whose video supply the test controls; requests are only recorded,
// results are reported by the test.
class ScriptedHost : public DesktopSdkHost {
public:
    bool hasVideoAd() override { return videoReady; }
    void playVideo(const std::string& placement) override { requests.push_back(placement); }

    bool videoReady = true;
    std::vector<std::string> requests;
};

// Counts the posts of one notification.
class PostCounter : public engine::Ref {
public:
    explicit PostCounter(const std::string& name) : _name(name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { ++count; }, name);
    }
    ~PostCounter() override { engine::NotificationCenter::getInstance()->removeObserver(this, _name); }

    int count = 0;

private:
    std::string _name;
};

// A working day with the hall's sheets, a scripted host, a record of the
// sounds the game asks for and a clock the test sets.
class MenuBarTest : public DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        for (Resource_EnumID scene : {RES_SCENE_HALL, RES_SCENE_HALL_EXTRA}) {
            ResourceManager::getInstance()->loadResourceByScene(scene);
        }
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        WexSDK::getInstance()->setHost(std::move(scripted));
        SoundManage::getInstance()->setSoundOn(true);
        SoundManage::getInstance()->setSoundLookup([this](RES_SOUND_ID id) -> std::optional<std::string> {
            sounds.push_back(id);
            return std::nullopt;
        });
        // The machine's clock runs with game time from a start the test may move.
        GTools::getInstance()->setMachineClock(
            [this] { return clockStart + static_cast<std::int64_t>(app().elapsed()); });
        Permission::getInstance()->resetVideoLocks();
    }
    void TearDown() override {
        DayTest::TearDown();
        GTools::getInstance()->setMachineClock(nullptr);
        SoundManage::getInstance()->setSoundLookup(nullptr);
        WexSDK::getInstance()->setFailedVideoHandler(nullptr);
        WexSDK::getInstance()->setHost(nullptr);
    }

    static int coins() { return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0); }
    static void setCoins(int value) { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, value); }
    bool played(RES_SOUND_ID id) const { return std::find(sounds.begin(), sounds.end(), id) != sounds.end(); }

    static engine::ui::Widget* find(const engine::Node* root, const std::string& name) {
        return root ? engine::ui::findWidgetByName(root, name) : nullptr;
    }
    // The direct children of a node that are of kind T, in the order they were added.
    template <typename T> static std::vector<T*> childrenOf(const engine::Node* node) {
        std::vector<T*> found;
        for (engine::Node* child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    template <typename T> std::vector<T*> onScene() { return childrenOf<T>(app().runningScene()); }
    // The running scene's widget of that name, wherever it is.
    engine::ui::Widget* onScreen(const std::string& name) { return find(app().runningScene(), name); }

    ScriptedHost* host = nullptr;
    std::vector<RES_SOUND_ID> sounds;
    std::int64_t clockStart = 1'800'000'000;
};
