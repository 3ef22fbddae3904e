/*
 * Runs the desktop host's runGame inside the test process with a small application that paints its
 * design area red. runGame makes the application through the factory it is given, so the tests
 * judge a run by the returned status, the static frame counter and the screenshot file. An
 * application that refuses to launch must turn into status 1.
 */
#include <gtest/gtest.h>

#include "engine/io/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/desktop/DesktopMain.h"
#include "support/PixelProbe.h"

namespace {

// Fills the design area with red and counts its frames.
class RedApplication : public engine::Application {
public:
    // With `starts` false the launch returns before any scene is made.
    explicit RedApplication(bool starts) : _starts(starts) {}
    bool applicationDidFinishLaunching() override {
        if (!_starts) {
            return false;
        }
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(100, 100);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}));
        scene->schedule([](float) { ++frames; }, "count");
        director->runWithScene(scene);
        return true;
    }
    // Static because runGame owns the application and the test holds no pointer to it.
    static inline int frames = 0;

private:
    bool _starts;
};

TEST(DesktopRun, HeadlessRunsTheGameTimeAndWritesTheLastFrame) {
    const std::string folder = pixelprobe::makeTempFolder("desktop-run");
    desktop::Options options;
    options.headless = true;
    options.seconds = 0.5;
    options.frameWidth = 200;
    options.frameHeight = 100;
    options.dataDir = folder;
    options.screenshotPath = folder + "/shot.png";
    // The counter outlives each application, so it must be set back before a run is measured.
    RedApplication::frames = 0;
    EXPECT_EQ(desktop::runGame(options, [] { return std::make_unique<RedApplication>(true); }), 0);
    // Half a second of game time at 60 frames a second is 30 frames.
    EXPECT_EQ(RedApplication::frames, 30);
    const engine::ImageData shot = engine::loadPngFile(options.screenshotPath);
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 100);
    // Show-all: the square design area sits between black bars.
    EXPECT_EQ(pixelprobe::pixelAt(shot, 100, 50), (engine::Color4B{255, 0, 0, 255}));
    // The 100 x 100 design area fits the 200 x 100 frame at scale 1 and is centred, so it covers x
    // from 50 to 149. x = 10 lies in the left bar.
    EXPECT_EQ(pixelprobe::pixelAt(shot, 10, 50), (engine::Color4B{0, 0, 0, 255}));
}

TEST(DesktopRun, GameThatDoesNotStartEndsWithAnError) {
    desktop::Options options;
    options.headless = true;
    options.seconds = 1;
    options.dataDir = pixelprobe::makeTempFolder("desktop-run");
    EXPECT_EQ(desktop::runGame(options, [] { return std::make_unique<RedApplication>(false); }), 1);
}

} // namespace
