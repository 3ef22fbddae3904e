/*
 * Drives the desktop host's windowed run with SDL events that the application queues itself while
 * it launches. The host turns them into touches, key codes and background or foreground calls, and
 * the application's listeners write these into a record owned by the test. Once runGame returns,
 * the test compares that record with the expected design points, codes and counts. SDL's dummy
 * drivers stand in for a screen and a sound device.
 */
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/io/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/desktop/DesktopMain.h"
#include "support/PixelProbe.h"

namespace {

// Queues window input once the window is up and records what the engine
// delivers.
class InputApplication : public engine::Application {
public:
    // Lives in the test and is held by reference in the application, so the results can still be
    // read after runGame has finished with the application.
    struct Seen {
        std::vector<engine::Vec2> touches; // began, moved, ended
        std::vector<int> keys;             // pressed +code, released -code
        int backgrounds = 0;
        int foregrounds = 0;
    };
    explicit InputApplication(Seen& seen) : _seen(seen) {}

    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(640, 360); // half of the 1280 x 720 window
        engine::Scene* scene = engine::Scene::create();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            _seen.touches.push_back(t->getLocation());
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            _seen.touches.push_back(t->getLocation());
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            _seen.touches.push_back(t->getLocation());
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode code, engine::Event*) {
            _seen.keys.push_back(int(code));
        };
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            // The minus sign lets one list keep both the kind and the order of key events.
            _seen.keys.push_back(-int(code));
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        director->runWithScene(scene);

        // Window y grows downwards and design y upwards, and the scale is one half. The press at
        // (0, 720) is the bottom left corner and becomes (0, 0), the move to (640, 360) becomes
        // (320, 180), and the release at (1280, 0) becomes (640, 360).
        pushMouse(SDL_MOUSEBUTTONDOWN, 0, 720);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 640;
        motion.motion.y = 360;
        // SDL copies the event into its queue, so a local variable is enough. The queue keeps the
        // order of the pushes.
        SDL_PushEvent(&motion);
        pushMouse(SDL_MOUSEBUTTONUP, 1280, 0);
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{};
            key.type = type;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        }
        // Losing focus while already minimised must not count as a second move to the background,
        // so these three changes give one background and one foreground call.
        for (Uint8 change :
             {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED}) {
            SDL_Event window{};
            window.type = SDL_WINDOWEVENT;
            window.window.event = change;
            SDL_PushEvent(&window);
        }
        return true;
    }
    void applicationDidEnterBackground() override { ++_seen.backgrounds; }
    void applicationWillEnterForeground() override { ++_seen.foregrounds; }

private:
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    Seen& _seen;
};

TEST(DesktopWindow, MouseIsOneFingerInDesignPointsEscapeIsBackAndMinimisingIsBackground) {
    // SDL reads these variables when it starts its video and audio, so they must be set before
    // runGame. The final 1 replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::Options options;
    options.seconds = 0.1;
    options.dataDir = pixelprobe::makeTempFolder("desktop-window");
    options.screenshotPath = options.dataDir + "/window.png";
    InputApplication::Seen seen;
    ASSERT_EQ(desktop::runGame(options, [&] { return std::make_unique<InputApplication>(seen); }), 0);
    // Checked with ASSERT because the next lines index the three entries.
    ASSERT_EQ(seen.touches.size(), 3u);
    EXPECT_EQ(seen.touches[0], engine::Vec2(0, 0));
    EXPECT_EQ(seen.touches[1], engine::Vec2(320, 180));
    EXPECT_EQ(seen.touches[2], engine::Vec2(640, 360));
    // Escape arrives as code 6, once pressed and once released.
    EXPECT_EQ(seen.keys, (std::vector<int>{6, -6}));
    EXPECT_EQ(seen.backgrounds, 1);
    EXPECT_EQ(seen.foregrounds, 1);
    // The screenshot has the width of the window, not the 640 points of the design area.
    EXPECT_EQ(engine::loadPngFile(options.screenshotPath).width, 1280);
}

} // namespace
