#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../ui/MenuBarFixture.h"
#include "Entity/Player.h"
#include "Entity/Role.h"
#include "Hall/HallForm.h"
#include "Hall/RoleArmature.h"
#include "Hall/SelectClothForm.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Sprite.h"

// A working day on the built pack, played through the hall's own widgets:
// sweeping the floor, opening the gate and tapping customers.
class HallTest : public MenuBarTest {
protected:
    // The cleaner sits this far below and left of the finger; its sweeping
    // zone 70 points below its centre.
    static constexpr float kFingerToSweepX = 100;
    static constexpr float kFingerToSweepY = 120;

    void SetUp() override {
        MenuBarTest::SetUp();
        std::srand(7);
    }

    static void setDay(int day) { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, day); }
    static int day() { return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0); }
    static std::string record(int n) {
        char key[32];
        std::snprintf(key, sizeof(key), "Role_Bonus%d", n);
        return engine::UserDefault::getInstance()->getStringForKey(key);
    }

    // A new day on the hall, half a second on, when the morning has begun.
    HallForm* startHall(int dayCounter = 0) {
        setDay(dayCounter);
        GameScene* scene = startDay();
        hall = static_cast<HallForm*>(scene->getHallForm());
        app().advance(0.6f);
        return hall;
    }
    engine::ui::Widget* node(const std::string& name) const { return find(hall->getLayout(), name); }
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // Drags the cleaner over every chip, pass after pass, until the floor is clean.
    void sweepFloor() {
        app().touchBegan(testsupport::HeadlessApp::worldCentre(hall->getCleaner()));
        app().step();
        for (int pass = 0; pass < 6 && !hall->getTrash().empty(); ++pass) {
            const std::vector<engine::Sprite*> chips = hall->getTrash();
            for (engine::Sprite* chip : chips) {
                if (hall->getTrash().empty()) {
                    break;
                }
                sweepAt(worldOf(chip));
            }
            app().advance(1.0f); // the shakes end
        }
        app().touchEnded({0, 0});
        app().step();
    }
    void sweepAt(const engine::Vec2& point) {
        app().touchMoved(point + engine::Vec2(kFingerToSweepX, kFingerToSweepY));
        app().step();
    }
    void openShop() {
        sweepFloor();
        app().tapNode(node("Panel_11"));
        app().advance(3.0f);
    }
    // Waits until the day has `count` customers and the last one waits.
    RoleArmature* waitForCustomer(size_t count) {
        const bool arrived = app().stepUntil(
            [&] {
                return hall->getCustomers().size() >= count &&
                       hall->getCustomers()[count - 1]->getRoleStatus() == ROLE_STATUS_IDLE;
            },
            40);
        return arrived ? hall->getCustomers()[count - 1] : nullptr;
    }
    // Taps a waiting customer and waits for the order pop-up to open.
    SelectClothForm* takeOrder(RoleArmature* customer) {
        app().tapNode(customer->getBody());
        app().advance(1.6f);
        std::vector<SelectClothForm*> popups = onScene<SelectClothForm>();
        return popups.empty() ? nullptr : popups.back();
    }
    static RoleArmature* current() {
        return dynamic_cast<RoleArmature*>(Player::getInstance()->getCustomer());
    }
    static void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

    HallForm* hall = nullptr;
};
