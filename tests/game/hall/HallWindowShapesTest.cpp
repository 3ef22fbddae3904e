#include <ostream>
#include <string>
#include <vector>

#include "Framework/ScreenMetrics.h"
#include "HallFixture.h"
#include "UI/NavMenuForm.h"
#include "support/PixelProbe.h"

namespace {

struct WindowShape {
    float width, height;
};

std::string shapeName(const WindowShape& shape) {
    return std::to_string(static_cast<int>(shape.width)) + "x" +
           std::to_string(static_cast<int>(shape.height));
}
void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shapeName(shape);
}

// A new day's hall on a window of some shape, with the design size and the
// layout floats the game chooses for it.
class HallOnWindow : public HallTest, public testing::WithParamInterface<WindowShape> {
protected:
    testsupport::HeadlessApp::Options options() const override {
        const ScreenMetrics chosen = metrics();
        return {{GetParam().width, GetParam().height}, {chosen.designWidth, chosen.designHeight}};
    }
    void SetUp() override {
        metrics().apply();
        HallTest::SetUp();
    }
    void TearDown() override {
        HallTest::TearDown();
        ScreenMetrics::fromWindow({960, 640}, {960, 640}).apply();
    }
    ScreenMetrics metrics() const {
        const engine::Size frame{GetParam().width, GetParam().height};
        return ScreenMetrics::fromWindow(frame, frame);
    }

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
                         testing::Values(WindowShape{1024, 768}, WindowShape{1280, 1024}),
                         [](const testing::TestParamInfo<WindowShape>& info) {
                             return shapeName(info.param);
                         });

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
                         [](const testing::TestParamInfo<WindowShape>& info) {
                             return shapeName(info.param);
                         });

} // namespace
