/*
 * Runs the game as a desktop program, from locking the data folder to shutting the engine down.
 * runGame takes the lock, opens the window and sound unless headless, sets the engine up, launches
 * the application and then loops in runFrames until a signal, the game, the window or the time
 * limit ends it. The engine's parts are singletons that outlast a run, so the order of the steps
 * matters: the frame size is set before the application launches, and the screenshot is taken
 * before the scene is torn down.
 */
#include "host/desktop/DesktopMain.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FolderLock.h"
#include "engine/io/UserDefault.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "host/desktop/AssetPack.h"
#include "host/desktop/DesktopWindow.h"

namespace desktop {
namespace {

// Set by the signal handler and read once per frame, so a stop request lets the current frame
// finish and the normal shutdown run.
std::atomic<bool> stopRequested{false};

// Does no more than set the flag, because very little may be done inside a signal handler.
void onStopSignal(int) {
    stopRequested = true;
}

class PlainApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1280, 720);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{46, 52, 64, 255}));
        engine::Label* title = engine::Label::createWithTTF("Quillmere", "", 72);
        // The middle of the 1280 by 720 design area.
        title->setPosition(640, 360);
        scene->addChild(title);
        director->runWithScene(scene);
        return true;
    }
};

// One game per data folder: a second one would play on a copy of the save
// loaded at its start, and the two would overwrite each other's progress.
// False when another game holds the folder.
bool lockDataFolder(const Options& options, std::unique_ptr<engine::FolderLock>& lock) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.dataDir.empty()) {
        files->setWritablePath(options.dataDir);
    }
    // Read back after the option is applied, so the lock is on the folder the engine really writes
    // to.
    const std::string folder = files->getWritablePath();
    std::string error;
    bool heldElsewhere = false;
    // Three outcomes: held by another game refuses the start; no lock for some other reason only
    // prints a warning and plays on; otherwise the caller keeps the lock.
    lock = engine::FolderLock::acquire(folder, error, heldElsewhere);
    if (heldElsewhere) {
        std::fprintf(stderr, "quillmere: another game is already running on the data folder '%s'\n",
                     folder.c_str());
        return false;
    }
    if (!lock) {
        std::fprintf(stderr, "quillmere: cannot lock the data folder '%s' (%s); run one game at a time\n",
                     folder.c_str(), error.c_str());
    }
    return true;
}

void prepareEngine(int frameWidth, int frameHeight) {
    useAssetPack();
    engine::Director::getInstance()->setFrameSize(static_cast<float>(frameWidth),
                                                  static_cast<float>(frameHeight));
    engine::FrameRenderer::getInstance()->install();
}

// Without a limit this is false for the whole run. The small slack lets a sum of frame times that
// rounding leaves just under the limit still count as reached.
bool timeIsUp(const Options& options) {
    return options.seconds && engine::Director::getInstance()->getElapsedTime() >= *options.seconds - 1e-9;
}

// Runs frames of the animation interval. A window, or a headless run with no
// time limit, keeps to the wall clock; a timed headless run goes as fast as
// it can, since only game time matters.
void runFrames(const Options& options, DesktopWindow* window, engine::Application& application) {
    engine::Director* director = engine::Director::getInstance();
    const bool paced = window || !options.seconds;
    auto next = std::chrono::steady_clock::now();
    while (!stopRequested && !director->isEndRequested() && !timeIsUp(options)) {
        // Input is handled before the frame, so the frame can already show its effect; a closed
        // window ends the loop without drawing another.
        if (window && !window->pumpEvents(application)) {
            break;
        }
        // A zero or negative interval would stop game time and the pacing, so 60 frames a second
        // stands in for it.
        const double interval =
            director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60;
        director->mainLoop(static_cast<float>(interval));
        if (window) {
            window->present();
        }
        if (paced) {
            // Counted from the last deadline, not from now, so small oversleeps do not add up. At
            // 60 frames a second the deadlines fall at about 16.7, 33.3 and 50 ms. If the first
            // frame takes 50 ms, the deadline moves from 16.7 to 50 and the next one is about
            // 66.7.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(interval));
            const auto now = std::chrono::steady_clock::now();
            if (next < now) {
                next = now; // a slow frame is not caught up
            }
            std::this_thread::sleep_until(next);
        }
    }
}

bool writeScreenshot(const std::string& path) {
    engine::FrameRenderer* frames = engine::FrameRenderer::getInstance();
    // A run can end before its first frame, as with --seconds 0; the current scene is then drawn
    // once so that there is a picture to save.
    if (!frames->getFrame()) {
        if (engine::Scene* scene = engine::Director::getInstance()->getSceneToDraw()) {
            frames->drawFrame(*scene);
        }
    }
    if (!frames->saveFrameToPng(path)) {
        std::fprintf(stderr, "quillmere: cannot write the screenshot '%s'\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<engine::Application> makePlainApplication() {
    return std::make_unique<PlainApplication>();
}

int runGame(const Options& options) {
    return runGame(options, makePlainApplication);
}

// Exit codes: 0 for a good run, 1 when the window, the launch or the screenshot fails, 2 when
// another game holds the data folder.
int runGame(const Options& options, const ApplicationFactory& factory) {
    // The flag outlives a run, so a stop from an earlier one would end this one at once.
    stopRequested = false;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGHUP, onStopSignal);
    // Declared before the window and the application and not reset by hand, so it is released as
    // the function returns, after the shutdown steps below.
    std::unique_ptr<engine::FolderLock> dataLock;
    if (!lockDataFolder(options, dataLock)) {
        return 2;
    }

    std::unique_ptr<DesktopWindow> window;
    int frameWidth = options.frameWidth;
    int frameHeight = options.frameHeight;
    if (!options.headless) {
        window = std::make_unique<DesktopWindow>();
        std::string error;
        if (!window->open("Quillmere", options.frameWidth, options.frameHeight, error)) {
            std::fprintf(stderr, "quillmere: %s (try --headless)\n", error.c_str());
            return 1;
        }
        // Replaces the requested size with the real one, which can differ: on a high-density
        // screen a window has more pixels than points.
        window->frameSize(frameWidth, frameHeight);
        // Without a sound device the game goes on with the backend it has.
        if (auto mixer = engine::MixerAudioBackend::open()) {
            engine::AudioEngine::getInstance()->setBackend(std::move(mixer));
        }
    }
    prepareEngine(frameWidth, frameHeight);

    // An empty factory also gives the plain scene.
    std::unique_ptr<engine::Application> application = factory ? factory() : makePlainApplication();
    application->initGLContextAttrs();
    int exitCode = 0;
    if (!application->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quillmere: the game did not start\n");
        exitCode = 1;
    } else {
        runFrames(options, window.get(), *application);
        if (!options.screenshotPath.empty() && !writeScreenshot(options.screenshotPath)) {
            exitCode = 1;
        }
    }
    // Pictures being saved are written and reported before the engine stops.
    engine::RenderTexture::waitForPendingSaves();
    // Runs what the finished saves left for the main thread, since no further frame will do it.
    engine::Director::getInstance()->getScheduler()->runFunctionsQueuedForMainThread();
    engine::Director::getInstance()->reset(true);
    engine::FrameRenderer::getInstance()->uninstall();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    application.reset();
    window.reset();
    // The save is closed while the folder is still ours.
    engine::UserDefault::destroyInstance();
    return exitCode;
}

} // namespace desktop
