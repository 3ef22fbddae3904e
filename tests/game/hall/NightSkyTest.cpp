#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "Hall/NightSceneForm.h"
#include "support/PackSceneTest.h"
#include "support/PixelProbe.h"

namespace {

// The sun's yellow and the moon's cream as the night skeleton draws them.
const engine::Color4B kSun{246, 201, 69, 255};
const engine::Color4B kMoon{255, 246, 200, 255};

bool near(engine::Color4B pixel, engine::Color4B colour, int tolerance) {
    return std::abs(pixel.r - colour.r) + std::abs(pixel.g - colour.g) + std::abs(pixel.b - colour.b) <
           tolerance;
}

// The night transition played frame by frame, up to the moment it would start the next day.
class NightSky : public testsupport::PackSceneTest {
protected:
    void SetUp() override {
        PackSceneTest::SetUp();
        pixelprobe::installFrameRenderer();
        app().runScene(NightSceneForm::scene());
    }
    static constexpr double kBothHalves = 4.3; // 2.2 s to night and 2.2 s back, less a little

    static bool shows(engine::Vec2 point, engine::Color4B colour, int tolerance) {
        return near(pixelprobe::designPixel(point), colour, tolerance);
    }
};

TEST_F(NightSky, TheSunAndTheMoonGoDownAndComeUpBehindTheGrass) {
    bool sunSeen = false, moonSeen = false;
    while (app().elapsed() < kBothHalves) {
        app().step(3);
        // where the sun (x 760) and the moon (x 200) pass through the grass on their way
        for (float centre : {200.0f, 760.0f}) {
            for (float x = centre - 40; x <= centre + 40; x += 8) {
                for (float y = 4; y <= 96; y += 8) {
                    ASSERT_FALSE(shows({x, y}, kSun, 60) || shows({x, y}, kMoon, 40))
                        << "at " << x << "," << y << " after " << app().elapsed() << " s";
                }
            }
        }
        sunSeen = sunSeen || shows({760, 500}, kSun, 60);
        moonSeen = moonSeen || shows({172, 500}, kMoon, 40);
    }
    EXPECT_TRUE(sunSeen) << "the sun was never up";
    EXPECT_TRUE(moonSeen) << "the moon was never up";
}

} // namespace
