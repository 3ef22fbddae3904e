#include <ostream>
#include <string>
#include <vector>

#include "Framework/ScreenMetrics.h"
#include "HallFixture.h"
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

} // namespace
