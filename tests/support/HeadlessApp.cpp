/*
 * Sets up the engine's singletons without a window and drives them by hand. boot puts the
 * director, audio, user defaults and writable path into a known state, and the destructor clears
 * them again; as they are shared by the whole process, two live instances would disturb each
 * other. Time moves only through frame, which step, advance and stepUntil all end in. Touches go
 * straight to the event dispatcher in design points, except those of frameTouch, which the
 * director maps from frame pixels first.
 */
#include "HeadlessApp.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testsupport {

namespace {

// The process id keeps parallel test programs apart, and the counter keeps apart the apps made one
// after another in one program. A folder left by an earlier process with the same id is emptied
// first.
std::string freshDataFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quillmere-headless-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

std::string HeadlessApp::builtAssetRoot() {
    return std::string(QM_BINARY_DIR) + "/assets";
}

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(const Options& options) {
    boot(options, {});
}

HeadlessApp::HeadlessApp(const Options& options, const std::string& dataFolder) {
    boot(options, dataFolder);
}

void HeadlessApp::boot(const Options& options, const std::string& dataFolder) {
    engine::Director* director = engine::Director::getInstance();
    director->reset(true);
    director->setFrameSize(options.frameSize.width, options.frameSize.height);
    // Both sides must be positive: 960 by 0 counts as no design size.
    if (options.designSize.width > 0 && options.designSize.height > 0) {
        director->setDesignResolutionSize(options.designSize.width, options.designSize.height);
    }
    director->setAnimationInterval(kFrameSeconds);
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());

    // An empty argument asks for a new folder that the destructor removes; a folder given by the
    // caller is left in place.
    _ownsDataFolder = dataFolder.empty();
    _dataFolder = _ownsDataFolder ? freshDataFolder() : dataFolder;
    if (_dataFolder.back() != '/') {
        _dataFolder += '/';
    }
    // Drops values loaded from an earlier folder, so the next use starts from the one set below.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(_dataFolder);
}

HeadlessApp::~HeadlessApp() {
    engine::Director::getInstance()->reset(true);
    // Drained after the director's reset, so that objects autoreleased while scenes are left are
    // freed too.
    engine::AutoreleasePool::instance().drain();
    engine::UserDefault::destroyInstance();
    if (_ownsDataFolder) {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(_dataFolder, error);
    }
}

void HeadlessApp::useAssetRoot(const std::string& root) {
    engine::FileUtils::getInstance()->setDefaultRoot(root);
    engine::FileUtils::getInstance()->setSearchPaths({});
}

void HeadlessApp::runScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
        return;
    }
    director->replaceScene(scene);
    step();
}

engine::Scene* HeadlessApp::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

void HeadlessApp::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        frame(kFrameSeconds);
    }
}

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 run. For 0.5 s, a quotient that comes
// out a hair above 30 still gives 30, and 0 s runs none.
void HeadlessApp::advance(float seconds) {
    // The slack keeps float rounding from adding a frame.
    step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3)));
}

void HeadlessApp::frame(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
}

double HeadlessApp::elapsed() const {
    return engine::Director::getInstance()->getElapsedTime();
}

bool HeadlessApp::stepUntil(const std::function<bool()>& done, float maxSeconds) {
    // The default 10 s allows 600 frames.
    const int maxFrames = static_cast<int>(std::ceil(maxSeconds / kFrameSeconds));
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        step();
    }
    // Catches a condition that the last frame made true; with no frames allowed, this is the only
    // check.
    return done();
}

void HeadlessApp::touchBegan(const engine::Vec2& point, int id) {
    dispatcher().dispatchTouch(engine::TouchPhase::Began, point, id);
}

void HeadlessApp::touchMoved(const engine::Vec2& point, int id) {
    dispatcher().dispatchTouch(engine::TouchPhase::Moved, point, id);
}

void HeadlessApp::touchEnded(const engine::Vec2& point, int id) {
    dispatcher().dispatchTouch(engine::TouchPhase::Ended, point, id);
}

void HeadlessApp::touchCancelled(const engine::Vec2& point, int id) {
    dispatcher().dispatchTouch(engine::TouchPhase::Cancelled, point, id);
}

void HeadlessApp::tap(const engine::Vec2& point) {
    touchBegan(point);
    touchEnded(point);
}

void HeadlessApp::drag(const engine::Vec2& from, const engine::Vec2& to, int moves) {
    touchBegan(from);
    for (int i = 1; i <= moves; ++i) {
        // From x 0 to 100 in 4 moves the points are 25, 50, 75 and 100, so the last move already
        // lies on the end point. With 0 moves there is only the down and the up.
        touchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    touchEnded(to);
}

engine::Vec2 HeadlessApp::worldCentre(const engine::Node* node) {
    // A null node is logged and gives a default point, so tapNode still sends a tap there.
    if (!node) {
        engine::logWarning("HeadlessApp: no node to find the centre of");
        return {};
    }
    const engine::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted, so the transforms of the
    // node and its parents are included.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void HeadlessApp::tapNode(const engine::Node* node) {
    tap(worldCentre(node));
}

void HeadlessApp::frameTouch(engine::TouchPhase phase, const engine::Vec2& framePoint, int id) {
    engine::Director::getInstance()->handleFrameTouch(phase, framePoint, id);
}

void HeadlessApp::keyPressed(engine::KeyCode code) {
    dispatcher().dispatchKey(code, true);
}

void HeadlessApp::keyReleased(engine::KeyCode code) {
    dispatcher().dispatchKey(code, false);
}

void HeadlessApp::pressBack() {
    keyPressed(engine::KeyCode::Back);
    keyReleased(engine::KeyCode::Back);
}

} // namespace testsupport
