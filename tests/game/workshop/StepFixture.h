#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Entity/Player.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "UI/Form.h"
#include "UI/GameScene.h"
#include "game/ui/DayTest.h"

// A working day on the built pack with an order in Player, the sound ids the
// game asks for, and touches that follow a finger through points, one frame
// per move.
class StepFixture : public DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        std::srand(1);
        Player::getInstance()->reset();
        SoundManage::getInstance()->setSoundLookup([this](RES_SOUND_ID id) -> std::optional<std::string> {
            sounds.push_back(id);
            return std::nullopt;
        });
        day = startDay();
    }
    void TearDown() override {
        SoundManage::getInstance()->setSoundLookup(nullptr);
        Player::getInstance()->reset();
        DayTest::TearDown();
    }

    static void order(int clothID, int materialID) {
        Player::getInstance()->setClothID(clothID);
        Player::getInstance()->setMaterialID(materialID);
    }

    engine::ui::Widget* find(const std::string& name) const {
        return Form::getChildWidgetByName(day->getCurrentForm(), name);
    }
    // Where a node's anchor point is in the world.
    static engine::Vec2 at(const engine::Node* node) { return GTools::getInstance()->toWorldPoint(node); }

    // Down at the first point, through the others in `moves` steps each, up at the last.
    void trace(const std::vector<engine::Vec2>& points, bool release = true, int moves = 3) {
        app().touchBegan(points.front());
        app().step();
        for (size_t i = 1; i < points.size(); ++i) {
            for (int k = 1; k <= moves; ++k) {
                app().touchMoved(points[i - 1] +
                                 (points[i] - points[i - 1]) * (static_cast<float>(k) / moves));
                app().step();
            }
        }
        if (release) {
            app().touchEnded(points.back());
            app().step();
        }
    }
    void dragTo(const engine::Node* node, const engine::Vec2& to) {
        trace({testsupport::HeadlessApp::worldCentre(node), to});
    }

    long played(RES_SOUND_ID id) const { return std::count(sounds.begin(), sounds.end(), id); }

    GameScene* day = nullptr;
    std::vector<RES_SOUND_ID> sounds;
};
