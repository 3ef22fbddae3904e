#include <string>
#include <vector>

#include "../ui/WindowShapeFixture.h"
#include "HallFixture.h"
#include "UI/NavMenuForm.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"
#include "support/PixelProbe.h"

namespace {

// A new day's hall on a window of some shape.
class HallOnWindow : public OnWindowShape<HallTest> {
protected:
    // Where a node's content lies in the world.
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace({0, 0});
        const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return {low, engine::Size(high.x - low.x, high.y - low.y)};
    }
};

// Black is what the frame shows where nothing is drawn.
bool isBlack(engine::Color4B pixel) {
    return pixel.r < 24 && pixel.g < 24 && pixel.b < 24;
}

using HallWall = HallOnWindow;

TEST_P(HallWall, ReachesTheTopOfTheWindowFromTheFirstFrame) {
    pixelprobe::installFrameRenderer();
    startDay();
    const int width = static_cast<int>(GetParam().width);
    // Down to 85 px: the top 64 design points of the 1280 x 1024 window.
    const int rows[] = {0, 8, 16, 32, 64, 84};
    app().step();
    while (app().elapsed() < 1.2) {
        for (int y : rows) {
            for (int x = 0; x < width; x += 4) {
                ASSERT_FALSE(isBlack(pixelprobe::framePixel(x, y)))
                    << "pixel " << x << "," << y << " after " << app().elapsed() << " s";
            }
        }
        app().step(6);
    }
}

INSTANTIATE_TEST_SUITE_P(TallWindows, HallWall,
                         testing::Values(WindowShape{1024, 768}, WindowShape{1280, 1024}), shapeParamName);

using HallMiniGameOffer = HallOnWindow;

TEST_P(HallMiniGameOffer, StandsClearOfTheShopAssistant) {
    startHall();
    NavMenuForm* menuBar = GameScene::running()->getNavForm();
    engine::ui::Widget* offer = find(menuBar, "Panel_AdBlock");
    ASSERT_TRUE(app().stepUntil([&] { return offer->isVisible(); }, 3))
        << "the offer shows 2 s after the hall";
    const engine::Rect offerBox = worldBox(offer);
    const engine::Rect assistantBox = worldBox(node("Panel_10"));
    EXPECT_FALSE(offerBox.intersectsRect(assistantBox))
        << "offer x " << offerBox.minX() << ".." << offerBox.maxX() << " y " << offerBox.minY() << ".."
        << offerBox.maxY() << ", assistant x " << assistantBox.minX() << ".." << assistantBox.maxX() << " y "
        << assistantBox.minY() << ".." << assistantBox.maxY();
    // The whole icon under the offer stays on the window.
    const engine::Rect icon = worldBox(find(menuBar, "Img_MiniGame"));
    EXPECT_GE(icon.minY(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, HallMiniGameOffer,
                         testing::Values(WindowShape{1024, 768}, WindowShape{960, 640},
                                         WindowShape{1280, 720}),
                         shapeParamName);

using HallAssistantBubble = HallOnWindow;

// The hall's decoration skeleton that holds the hanging lamp.
engine::SkeletonNode* lampOf(const HallForm* hall) {
    for (engine::Node* child : hall->getHallLayer()->getChildren()) {
        auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child);
        if (skeleton && skeleton->getSkeleton() && skeleton->getSkeleton()->data().findSlot("lamp") >= 0) {
            return skeleton;
        }
    }
    return nullptr;
}

// The frame's pixels under a design box, every other point.
std::vector<engine::Color4B> pixelsUnder(const engine::Rect& box) {
    engine::FrameRenderer::getInstance()->drawFrame(*engine::Director::getInstance()->getSceneToDraw());
    std::vector<engine::Color4B> pixels;
    for (float y = box.minY(); y < box.maxY(); y += 2) {
        for (float x = box.minX(); x < box.maxX(); x += 2) {
            pixels.push_back(pixelprobe::designPixel({x, y}));
        }
    }
    return pixels;
}

TEST_P(HallAssistantBubble, NoLampIsDrawnOverItWhileItSwings) {
    pixelprobe::installFrameRenderer();
    startHall(2);
    openShop();
    engine::ui::Widget* bubble = hall->getWaiterDialog();
    engine::SkeletonNode* lamp = lampOf(hall);
    ASSERT_NE(lamp, nullptr);
    ASSERT_TRUE(app().stepUntil([&] { return bubble->getScaleX() >= 1.0f; }, 9));
    // The bubble stays up for 3 s; the lamp sways on a 3 s cycle.
    for (int sample = 0; sample < 12 && bubble->getScaleX() > 0.9f; ++sample) {
        const engine::Rect box = worldBox(bubble);
        const std::vector<engine::Color4B> withLamp = pixelsUnder(box);
        lamp->setVisible(false);
        const std::vector<engine::Color4B> withoutLamp = pixelsUnder(box);
        lamp->setVisible(true);
        size_t covered = 0;
        for (size_t k = 0; k < withLamp.size(); ++k) {
            covered += withLamp[k] == withoutLamp[k] ? 0 : 1;
        }
        EXPECT_EQ(covered, 0u) << "at " << app().elapsed() << " s the lamp covers the bubble at x "
                               << box.minX() << ".." << box.maxX() << " y " << box.minY() << ".."
                               << box.maxY();
        app().advance(0.25f);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Windows, HallAssistantBubble,
                         testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768},
                                         WindowShape{960, 640}),
                         shapeParamName);

} // namespace
