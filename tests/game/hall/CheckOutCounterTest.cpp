// At the payment the customer stands behind the counter beside the register, whatever the window's
// shape: the counter top is drawn over her and hides her legs, she shows from about the waist up, and
// nothing else drawn over her (the register, the garment, the bag, the receipt, the money, the
// flowers, Next) covers what shows of her.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CheckOutFixture.h"
#include "Framework/GTools.h"

namespace {

using engine::Rect;
using engine::ui::Widget;

// The share of her height that the counter's far edge hides: her legs and hips at least, never her
// chest, shoulders and head.
constexpr float kLeastHidden = 0.35f;
constexpr float kMostHidden = 0.6f;
// The guide's hand ends 100 points above her feet: on her, at the counter's edge.
constexpr float kGuideAboveFeet = 100;
constexpr float kGuideToCounterEdge = 25;

Rect bothOf(const Rect& a, const Rect& b) {
    const float x = std::min(a.minX(), b.minX());
    const float y = std::min(a.minY(), b.minY());
    return {x, y, std::max(a.maxX(), b.maxX()) - x, std::max(a.maxY(), b.maxY()) - y};
}

std::string boxText(const Rect& box) {
    return "x " + std::to_string(box.minX()) + ".." + std::to_string(box.maxX()) + " y " +
           std::to_string(box.minY()) + ".." + std::to_string(box.maxY());
}

class CheckOutCounter : public CheckOutOnWindow {
protected:
    // The box round the customer over `seconds` of what she plays.
    Rect customerDuring(float seconds) {
        const RoleArmature* figure = payment->getCustomerFigure();
        Rect box = drawnBox(figure);
        for (float t = 0; t < seconds; t += 0.1f) {
            app().advance(0.1f);
            box = bothOf(box, drawnBox(figure));
        }
        return box;
    }
    Rect counterTop() const { return GTools::getInstance()->toWorldRect(node("Image_Board")); }

    void expectBehindTheCounter(const Rect& drawn) {
        const RoleArmature* figure = payment->getCustomerFigure();
        const Widget* counter = node("Image_Board");
        ASSERT_EQ(counter->getParent(), figure->getParent());
        EXPECT_GT(counter->getLocalZOrder(), figure->getLocalZOrder()) << "the counter is drawn over her";
        const Rect top = counterTop();
        EXPECT_LE(top.minX(), drawn.minX()) << "her legs show past the counter's end";
        EXPECT_GE(top.maxX(), drawn.maxX()) << "her legs show past the counter's end";
        EXPECT_LE(top.minY(), drawn.minY()) << "her feet show under the counter";
        const float hidden = (top.maxY() - drawn.minY()) / drawn.size.height;
        EXPECT_GE(hidden, kLeastHidden) << "she stands on the counter: " << boxText(drawn);
        EXPECT_LE(hidden, kMostHidden) << "she sinks behind the counter: " << boxText(drawn);
        EXPECT_NEAR(customerPoint().y + kGuideAboveFeet, top.maxY(), kGuideToCounterEdge);
    }

    // What is drawn over the customer, the counter left out, by name.
    std::vector<std::pair<std::string, Rect>> drawnOverCustomer() const {
        std::vector<std::pair<std::string, Rect>> boxes;
        const GTools* tools = GTools::getInstance();
        const int customerZ = payment->getCustomerFigure()->getLocalZOrder();
        for (const engine::Node* child : payment->getLayout()->getChildren()) {
            if (child == node("Image_Board") || child->getLocalZOrder() <= customerZ || !child->isVisible()) {
                continue;
            }
            if (const auto* skeleton = dynamic_cast<const engine::SkeletonNode*>(child)) {
                boxes.emplace_back("the cashier", drawnBox(skeleton));
            } else if (const auto* widget = dynamic_cast<const Widget*>(child)) {
                boxes.emplace_back(widget->getName(), tools->toWorldRect(widget));
            }
            for (const engine::Node* inner : child->getChildren()) {
                if (const auto* widget = dynamic_cast<const Widget*>(inner); widget && widget->isVisible()) {
                    boxes.emplace_back(widget->getName() + " in " +
                                           (child == payment->getCashier() ? "the cashier" : "a layer"),
                                       tools->toWorldRect(widget));
                }
            }
        }
        return boxes;
    }

    // What shows of her above the counter lies clear of everything else drawn over her.
    void expectNothingOver(const Rect& drawn) {
        const float edge = counterTop().maxY();
        const Rect shown(drawn.minX(), edge, drawn.size.width, drawn.maxY() - edge);
        for (const auto& [name, box] : drawnOverCustomer()) {
            EXPECT_FALSE(box.intersectsRect(shown))
                << name << " (" << boxText(box) << ") covers her (" << boxText(shown) << ")";
        }
    }
};

TEST_P(CheckOutCounter, EveryCustomerPaysFromBehindTheCounterClearOfTheRegisterTheBagAndNext) {
    for (int roleID = 0; roleID < 4; ++roleID) {
        SCOPED_TRACE("customer " + std::to_string(roleID));
        openPaymentOf(roleID);
        ASSERT_NE(payment->getCustomerFigure(), nullptr);
        const Rect first = customerDuring(0.9f);
        expectBehindTheCounter(first);
        expectNothingOver(first);

        app().advance(0.2f);
        ASSERT_EQ(payment->getPhase(), CHECKOUT_PHASE_SORT);
        const Rect paying = customerDuring(1.5f);
        expectBehindTheCounter(paying);
        expectNothingOver(paying);

        sortAll();
        app().advance(2.0f);
        ASSERT_EQ(payment->getPhase(), CHECKOUT_PHASE_RECEIPT);
        expectNothingOver(paying);
        handOver(node("Img_Ticker"));
        handOver(node("Image_Bag"));
        ASSERT_EQ(payment->getPhase(), CHECKOUT_PHASE_DONE) << "handed over where the guide shows";
        app().advance(1.1f);
        ASSERT_TRUE(node("Btn_Next")->isVisible());
        expectNothingOver(paying);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Windows, CheckOutCounter,
                         testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768}), shapeParamName);

} // namespace
