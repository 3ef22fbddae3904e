/*
 * Runs the application's start-up and its background and foreground hooks, then inspects the
 * shared objects they change: director, screen metrics, search paths, save store and audio engine.
 * Most tests set a frame size, launch a GameApp and compare the outcome with fixed numbers; others
 * replace the save store or audio backend to see what was written or played. Since that state
 * belongs to the process and outlives a test, the fixture resets the director before and after and
 * also restores the metrics and scene factory. The final test goes through the desktop entry point
 * and reads the results back from disk.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/AppStartHook.h"
#include "Framework/GameApp.h"
#include "Framework/SaveManage.h"
#include "Framework/ScreenMetrics.h"
#include "Framework/SoundManage.h"
#include "TempDataFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/desktop/DesktopMain.h"

namespace {

// The director is reset on both sides of a test. The scene factory and the metrics are set back
// only afterwards, because a test may have changed them and the next one expects the 960 x 640
// values.
class Startup : public testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override {
        GameApp::setFirstSceneFactory(nullptr);
        ScreenMetrics::fromWindow({960, 640}, {960, 640}).apply();
        engine::Director::getInstance()->reset();
    }

    TempDataFolder folder;
};

// One frame size and the values start-up must derive from it. For 1920 x 1080 the design height
// stays 640 and the width is 640 x 1920 / 1080 = 1137.78; scaleX is 1137.78 / 960 = 1.185, and
// destinyX is 1920 / 1137.78 = 1.6875. The field destiny is width over height in the wide row, but
// height over width in the other two, such as 768 / 1024 = 0.75.
struct FrameCase {
    float frameWidth, frameHeight;
    float designWidth, designHeight;
    float scaleX, scaleY, scale;
    float destiny, destinyX, destinyY;
};

// Wide (the design keeps the height), 4:3 (it keeps the width) and exactly 3:2,
// which takes the second branch.
constexpr FrameCase kFrames[] = {
    {1920, 1080, 1137.7778f, 640, 1.1851852f, 1, 1.1851852f, 1.7777778f, 1.6875f, 1.6875f},
    {1024, 768, 960, 720, 1, 1.125f, 1.125f, 0.75f, 1.0666667f, 1.0666667f},
    {960, 640, 960, 640, 1, 1, 1, 0.6666667f, 1, 1},
};

// The design size is held in three places: the globals, the director and ScreenMetrics. They have
// to agree, or layout code and engine would work with different screens.
void expectMetricsOf(const FrameCase& c) {
    EXPECT_FLOAT_EQ(GAME_DEFAULT_W, c.designWidth);
    EXPECT_FLOAT_EQ(GAME_DEFAULT_H, c.designHeight);
    EXPECT_FLOAT_EQ(GAME_SCALE_X, c.scaleX);
    EXPECT_FLOAT_EQ(GAME_SCALE_Y, c.scaleY);
    EXPECT_FLOAT_EQ(GAME_SCALE, c.scale);
    EXPECT_FLOAT_EQ(GAME_DESTINY, c.destiny);
    EXPECT_FLOAT_EQ(GAME_DESTINY_X, c.destinyX);
    EXPECT_FLOAT_EQ(GAME_DESTINY_Y, c.destinyY);
    const engine::Size design(c.designWidth, c.designHeight);
    EXPECT_EQ(engine::Director::getInstance()->getDesignResolutionSize(), design);
    EXPECT_EQ(ScreenMetrics::publishedDesignSize(), design);
}

} // namespace

TEST_F(Startup, DesignResolutionFollowsTheFrame) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " x " + std::to_string(c.frameHeight));
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        // The frame must be known before launching, as the design size is computed from it during
        // that call.
        director->setFrameSize(c.frameWidth, c.frameHeight);
        GameApp app;
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        expectMetricsOf(c);
        // The expected value is a float division on purpose. The float nearest to 1/60 differs
        // from the double one by more than this comparison tolerates, so 1.0 / 60 would fail.
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0f / 60);
    }
}

// A re-created activity starts again in the same process: the start hook
// replaces the application object while the engine keeps the design size of
// the first launch.
TEST_F(Startup, EachStartUpInOneProcessFollowsItsOwnFrame) {
    engine::Director* director = engine::Director::getInstance();
    // The wide frame comes back in the third round, after the 4:3 one, so values left over from
    // either earlier launch would show up.
    for (const FrameCase& c : {kFrames[0], kFrames[1], kFrames[0]}) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " x " + std::to_string(c.frameHeight));
        // The old activity's scenes go with it; the engine's sizes stay.
        director->reset(false);
        GameApp* app = AppStartHook::run();
        director->setFrameSize(c.frameWidth, c.frameHeight);
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        expectMetricsOf(c);
    }
}

TEST_F(Startup, WithoutAViewTheDesktopWindowSizeIsUsed) {
    // A frame of 0 x 0 stands for having no view yet. Launching then sets 1280 x 720, which is as
    // wide in proportion as 1920 x 1080 and so gives the same design size.
    engine::Director::getInstance()->setFrameSize(0, 0);
    // The temporary GameApp is gone after this statement; the checks read only state that outlives
    // it.
    GameApp().applicationDidFinishLaunching();
    EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(1280, 720));
    EXPECT_FLOAT_EQ(GAME_DEFAULT_W, 1137.7778f);
    EXPECT_FLOAT_EQ(GAME_DEFAULT_H, 640);
}

TEST_F(Startup, WindowReadyInstallsSearchPathsFirstRunValuesAndTheFirstScene) {
    engine::Scene* first = nullptr;
    // The factory holds a reference to the local variable and is stored statically, so it must not
    // be called once this test has returned. TearDown replaces it with null.
    GameApp::setFirstSceneFactory([&first] { return first = engine::Scene::create(); });
    engine::Director::getInstance()->setFrameSize(1280, 720);
    GameApp app;
    app.applicationDidFinishLaunching();

    const std::string root = engine::FileUtils::getInstance()->getDefaultRoot();
    // Comparing vectors also checks the order, so a path in another position fails as well as a
    // missing one.
    const std::vector<std::string> expected = {
        root + "res/Minigames/", root + "res/ui/imgs/", root + "res/ui/",  root + "res/", root,
        root + "Minigames/",     root + "particle/",    root + "skeleton/"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);

    SaveManage* save = SaveManage::getInstance();
    // Despite its name, the flag is true once the first-run values have been stored. Each default
    // passed here differs from the expected value, so a key that was never written cannot pass.
    EXPECT_TRUE(save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 275);
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, -1), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);
}

TEST_F(Startup, LaterLaunchesKeepTheStoredValues) {
    SaveManage* save = SaveManage::getInstance();
    // With the flag already true, initGameConfig must leave 12 coins and day 4 alone and not write
    // 275 and 0 over them.
    save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    save->setIntSave(SAVE_ID_INT_COIN, 12);
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 4);
    GameApp().initGameConfig();
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 12);
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 4);
}

namespace {
// A store that loses every write after the first few, as if the process
// had been killed there; the values written before stay.
class CutShortStore : public SaveStore {
public:
    // The map is borrowed, not owned, and must outlive the store. That lets a second store
    // continue with what the first one managed to write, like a restarted process with its disk.
    CutShortStore(std::map<std::string, int>* values, int writesBeforeKill)
        : _values(values), _writesLeft(writesBeforeKill) {}
    int getInteger(const std::string& key, int defaultValue) override { return read(key, defaultValue); }
    void setInteger(const std::string& key, int value) override { write(key, value); }
    bool getBool(const std::string& key, bool defaultValue) override { return read(key, defaultValue) != 0; }
    void setBool(const std::string& key, bool value) override { write(key, value ? 1 : 0); }

private:
    // Numbers and flags share one map, with flags kept as 0 or 1, so a flag's default passes
    // through here as an int too.
    int read(const std::string& key, int defaultValue) const {
        const auto found = _values->find(key);
        return found == _values->end() ? defaultValue : found->second;
    }
    void write(const std::string& key, int value) {
        // The counter drops even when the write is lost. With a budget of 1, the first write sees
        // 1 and is kept; the second sees 0 and is dropped, as are those after it.
        if (_writesLeft-- > 0) {
            (*_values)[key] = value;
        }
    }
    std::map<std::string, int>* _values;
    int _writesLeft;
};
} // namespace

// Tries a cut after 0, 1, 2 and 3 writes. The flag has to be written after both numbers: if it
// came earlier, a cut right behind it would make the next launch skip the rest, and the reads
// would return their defaults 0 or -1.
TEST_F(Startup, FirstRunCutShortIsCompletedByTheNextLaunch) {
    for (int writesBeforeKill = 0; writesBeforeKill <= 3; ++writesBeforeKill) {
        SCOPED_TRACE(writesBeforeKill);
        std::map<std::string, int> disk;
        SaveManage* shared = SaveManage::getInstance();
        shared->setStore(std::make_unique<CutShortStore>(&disk, writesBeforeKill));
        GameApp().initGameConfig();
        // Same map, but a budget large enough that the second launch is not cut short.
        shared->setStore(std::make_unique<CutShortStore>(&disk, 100));
        GameApp().initGameConfig();
        EXPECT_EQ(shared->getIntSave(SAVE_ID_INT_COIN, 0), 275);
        EXPECT_EQ(shared->getIntSave(SAVE_ID_INT_GAME_DAYS, -1), 0);
        EXPECT_TRUE(shared->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
        // Removes the store before the map it points to goes out of scope at the end of this
        // round.
        shared->setStore(nullptr);
    }
}

TEST_F(Startup, BackgroundStopsTheLoopAndForegroundResumesMusicOnlyWithSoundOn) {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The engine takes ownership below; this raw pointer is valid only until the backend is
    // replaced at the end.
    engine::RecordingAudioBackend* audio = backend.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    folder.write("music.ogg", "music");
    engine::AudioEngine::getInstance()->playBackgroundMusic("music.ogg", true);

    GameApp app;
    SoundManage* sound = SoundManage::getInstance();
    sound->setSoundOn(true);
    // Started after the switch is set, so a known track is playing when the app goes to the
    // background, whatever the switch did to the music.
    engine::AudioEngine::getInstance()->playBackgroundMusic("music.ogg", true);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->musicPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->isMusicPlaying());

    app.applicationDidEnterBackground();
    // Sound goes off while the app is in the background. Returning must restart the frame loop but
    // leave the music paused, as the two are resumed independently.
    sound->setSoundOn(false);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->musicPaused());
    // The sound manager is shared and stores its switch, so it is turned on again before the
    // recording backend is removed.
    sound->setSoundOn(true);
    engine::AudioEngine::getInstance()->setBackend(nullptr);
}

TEST_F(Startup, StartHookReplacesTheApplicationAndHooksReachTheNewOne) {
    GameApp* first = AppStartHook::run();
    EXPECT_EQ(engine::Application::getInstance(), first);
    // From here on only the second application counts. The hooks below go through the engine's
    // base class pointer, as a platform host would call them, and must reach it.
    GameApp* second = AppStartHook::run();
    EXPECT_EQ(AppStartHook::application(), second);
    ASSERT_EQ(engine::Application::getInstance(), second);
    engine::Application::getInstance()->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    engine::Application::getInstance()->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(Startup, ContextAsksForEightBitChannelsDepthAndStencil) {
    GameApp app;
    app.initGLContextAttrs();
    // The attributes are static, so they can be read without going through the app object that set
    // them.
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

// What `quillmere --headless --seconds 1` does: the whole start-up and a
// second of frames on the first scene.
TEST(HeadlessRun, OneSecondStartsTheGameAndWritesTheFirstRunValues) {
    TempDataFolder folder;
    desktop::Options options;
    options.headless = true;
    options.seconds = 1.0;
    // Keeps the run's save file inside the temporary folder, where the checks can find it.
    options.dataDir = folder.path() + "/data";
    const int exitCode = desktop::runGame(
        options, []() -> std::unique_ptr<engine::Application> { return std::make_unique<GameApp>(); });
    EXPECT_EQ(exitCode, 0);
    // Dropping the live instance first means the values below come from the file and not from
    // memory. The keys are spelled out because they are what is on disk: renaming one would lose
    // players' saved values.
    engine::UserDefault::destroyInstance();
    engine::UserDefault store(folder.path() + "/data/" + engine::UserDefault::kStoreFileName);
    EXPECT_TRUE(store.getBoolForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL", false));
    EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_COIN", 0), 275);
    EXPECT_EQ(store.getIntegerForKey("SAVE_ID_INT_GAME_DAYS", -1), 0);
}
