/*
 * Brings the game up and carries it through pauses. Launch settles the frame size, derives the
 * design size from it, adds the search paths, writes the first-run values and only then creates
 * the first scene, which can therefore rely on all of them. Going to the background stops the
 * director's animation and pauses the music; coming back restarts the animation and leaves the
 * music to the sound switch.
 */
#include "Framework/GameApp.h"

#include "Framework/SaveManage.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/SoundManage.h"
#include "Hall/LoadingFrom.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kFirstRunCoins = 275;
constexpr float kFrameInterval = 1.0f / 60;
constexpr float kDesktopFrameWidth = 1280;
constexpr float kDesktopFrameHeight = 720;

// The factory is a function-local static, built on first use, so it can be installed at any time
// without depending on the order in which globals of different source files are initialised.
GameApp::SceneFactory& firstSceneFactory() {
    static GameApp::SceneFactory factory;
    return factory;
}

// An empty std::function tests false, which is how a null passed to setFirstSceneFactory brings
// the loading screen back.
engine::Scene* createFirstScene() {
    if (firstSceneFactory()) {
        return firstSceneFactory()();
    }
    return LoadingFrom::scene();
}

void logMetrics() {
    engine::logInfo(
        "GAME_DEFAULT_W=%f  ,GAME_DEFAULT_H=%f ,GAME_SCALE_X=%f,  GAME_SCALE_Y=%f  ,GAME_SCALE=%f  ",
        static_cast<double>(GAME_DEFAULT_W), static_cast<double>(GAME_DEFAULT_H),
        static_cast<double>(GAME_SCALE_X), static_cast<double>(GAME_SCALE_Y),
        static_cast<double>(GAME_SCALE));
}

void logDestiny() {
    engine::logInfo("GAME_DESTINY_X=%f  ,GAME_DESTINY_Y=%f  ,GAME_DESTINY=%f ",
                    static_cast<double>(GAME_DESTINY_X), static_cast<double>(GAME_DESTINY_Y),
                    static_cast<double>(GAME_DESTINY));
}

} // namespace

void GameApp::setFirstSceneFactory(SceneFactory factory) {
    firstSceneFactory() = std::move(factory);
}

void GameApp::initGLContextAttrs() {
    setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0});
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A host that made no view (a bare headless run) gets the desktop window's size.
    if (director->getFrameSize().width <= 0 || director->getFrameSize().height <= 0) {
        // ScreenMetrics::fromWindow divides one side by the other, so both must be positive before
        // it runs. One missing side replaces both; 1280 x 720 then gives an aspect of about 1.78
        // and a design size of about 1138 x 640.
        director->setFrameSize(kDesktopFrameWidth, kDesktopFrameHeight);
    }
    const engine::Size frameSize = director->getFrameSize();
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    // Before a design size is set the window is the frame. A start-up earlier
    // in this process (a re-created activity) left its design size in the
    // engine, so the window size is not asked for.
    const ScreenMetrics metrics = ScreenMetrics::fromWindow(frameSize, frameSize);
    // Must come before setDesignResolutionSize, which is given the globals that apply writes.
    metrics.apply();
    logMetrics();
    director->setDesignResolutionSize(GAME_DEFAULT_W, GAME_DEFAULT_H);
    logDestiny();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* path : {"Minigames", "particle", "skeleton"}) {
        files->addSearchPath(path);
    }
    initGameConfig();

    director->runWithScene(createFirstScene());
    return true;
}

void GameApp::initGameConfig() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* path : {"res", "res/ui", "res/ui/imgs", "res/Minigames"}) {
        files->addSearchPath(path, true);
    }
    SaveManage* save = SaveManage::getInstance();
    // The flag is true once the first-run values have been written, whatever its name suggests; a
    // store without it answers the default false. Returning here keeps later launches from
    // resetting the player's coins and days.
    if (save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false)) {
        return;
    }
    // The flag goes last: a launch cut short before it writes everything again.
    save->setIntSave(SAVE_ID_INT_COIN, kFirstRunCoins);
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 0);
    save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
}

void GameApp::applicationDidEnterBackground() {
    engine::logDebug("GameApp::applicationDidEnterBackground");
    engine::Director::getInstance()->stopAnimation();
    SoundManage::getInstance()->pauseForBackground();
}

void GameApp::applicationWillEnterForeground() {
    engine::logDebug("GameApp::applicationWillEnterForeground");
    engine::Director::getInstance()->startAnimation();
    SoundManage::getInstance()->resumeForForeground();
}
