#pragma once

#include <string>

#include "../ui/WindowShapeFixture.h"
#include "Entity/RoleList.h"
#include "Hall/CheckOutForm.h"
#include "HallFixture.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/RefPtr.h"

// The payment screen opened by the scene, played through its own widgets.
class PaymentTest : public HallTest {
protected:
    void openPayment() {
        GameScene::running()->showWinForm(WINDOW_CHECK_OUT);
        payment = dynamic_cast<CheckOutForm*>(GameScene::running()->getCurrentForm());
        ASSERT_NE(payment, nullptr);
    }
    engine::ui::Widget* node(const std::string& name) const { return find(payment->getLayout(), name); }
    engine::Vec2 customerPoint() const { return worldOf(payment->getCustomerFigure()); }

    // Drags a piece of money to the centre of that compartment and lets go.
    void sortInto(engine::ui::Widget* piece, int compartment) {
        app().touchBegan(worldOf(piece));
        app().step();
        const engine::Vec2 target =
            testsupport::HeadlessApp::worldCentre(payment->getCompartments()[compartment]);
        app().touchMoved(target);
        app().step();
        app().touchEnded(target);
        app().step();
    }
    void sortAll() {
        for (engine::ui::Widget* piece : payment->getMoney()) {
            sortInto(piece, piece->getTag());
        }
    }
    // The drawer closes a second after the last piece and takes 0.8 s.
    void sortAndCloseDrawer() {
        app().advance(1.6f);
        sortAll();
        app().advance(2.0f);
    }
    // Where the guide's hand shows the way: 100 points above the customer's feet.
    void handOver(engine::ui::Widget* item) {
        app().drag(testsupport::HeadlessApp::worldCentre(item), customerPoint() + engine::Vec2(0, 100));
        app().step();
    }

    CheckOutForm* payment = nullptr;
};

// The payment of a finished job for a customer of any character, on a window of some shape.
class CheckOutOnWindow : public OnWindowShape<PaymentTest> {
protected:
    static constexpr int kGarment = 1;

    void SetUp() override {
        OnWindowShape<PaymentTest>::SetUp();
        startHall();
    }
    void TearDown() override {
        payment = nullptr;
        customer.reset();
        OnWindowShape<PaymentTest>::TearDown();
    }

    // Opens the payment for a customer of that character who asked for and got garment 1.
    void openPaymentOf(int roleID) {
        const Role* role = RoleList::getInstance()->getRoleByID(roleID);
        ASSERT_NE(role, nullptr);
        customer = engine::RefPtr<RoleArmature>(RoleArmature::create(role));
        ASSERT_TRUE(customer);
        customer->setCloth(kGarment);
        Player* player = Player::getInstance();
        player->setCustomer(customer.get());
        player->setClothID(kGarment);
        player->finishJob();
        openPayment();
    }

    // The box round what a skeleton shows now, in the world.
    static engine::Rect drawnBox(const engine::SkeletonNode* skeleton) {
        const engine::Rect local = skeleton->getSkeletonBounds();
        const engine::Vec2 low = skeleton->convertToWorldSpace({local.minX(), local.minY()});
        const engine::Vec2 high = skeleton->convertToWorldSpace({local.maxX(), local.maxY()});
        return {low, engine::Size(high.x - low.x, high.y - low.y)};
    }

    engine::RefPtr<RoleArmature> customer;
};
