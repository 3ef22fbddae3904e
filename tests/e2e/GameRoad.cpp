/*
 * Runs the real game without a window and lets tests play it by touch. The constructor sets up the
 * log sink, assets, clock and random seed before the game launches, so that the launch already
 * sees them; the destructor puts the shared settings back. Game time moves only when a method
 * steps the headless app, and the clock follows it. Trouble is gathered in one list, which the
 * test has to look at itself.
 */
#include "GameRoad.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Framework/GTools.h"
#include "Framework/ScreenMetrics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetSearch.h"

namespace {

// Noon of a working day, far from any offer's change of hour.
constexpr std::int64_t kClockStart = 1'800'000'000;

// Goes depth first and tests a child before what lies below it, so of several widgets with one
// name the first on that way wins. The starting node itself is not tested. Another kind of node
// with the name is passed over, but its children are still searched.
engine::ui::Widget* searchBelow(const engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<engine::ui::Widget*>(child); found && found->getName() == name) {
            return found;
        }
        if (engine::ui::Widget* below = searchBelow(child, name)) {
            return below;
        }
    }
    return nullptr;
}

} // namespace

GameRoad::GameRoad(const Options& options, const std::string& dataFolder) : _shotFolder(options.shotFolder) {
    _app = std::make_unique<testsupport::HeadlessApp>(
        testsupport::HeadlessApp::Options{options.frameSize, {}}, dataFolder);
    // The sink holds `this`, so it must be taken out before the object goes. Warnings and errors
    // are kept here and not handed on to the previous sink.
    _previousSink = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
            _problems.push_back(line);
        }
    });
    if (!_shotFolder.empty()) {
        std::filesystem::remove_all(_shotFolder);
        std::filesystem::create_directories(_shotFolder);
    }
    _app->useAssetRoot(testsupport::HeadlessApp::builtAssetRoot());
    // Whole seconds of game time are added to the start: after 90.7 seconds the clock reads
    // 1'800'000'090.
    GTools::getInstance()->setMachineClock(
        [this] { return kClockStart + static_cast<std::int64_t>(_app->elapsed()); });
    // Seeded right before the game is made, so its first rand() call starts from the same point in
    // each run with that seed.
    std::srand(options.seed);
    _game = std::make_unique<GameApp>();
    _game->initGLContextAttrs();
    if (!_game->applicationDidFinishLaunching()) {
        // A failed launch is noted and not thrown, so the constructor still finishes and the test
        // finds the reason in problems().
        _problems.push_back("the game did not start");
    }
}

GameRoad::~GameRoad() {
    // Reset by hand because the members' own order would destroy the game before the app.
    _app.reset();
    _game.reset();
    GTools::getInstance()->setMachineClock(nullptr);
    ScreenMetrics::fromWindow({960, 640}, {960, 640}).apply();
    // Put back last, so that lines logged during the shutdown still reach _problems, which lives
    // until this body ends.
    engine::setLogSink(std::move(_previousSink));
}

void GameRoad::shoot(const std::string& name) {
    if (_shotFolder.empty()) {
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getSceneToDraw();
    if (!scene) {
        _problems.push_back("no scene to draw for the screenshot " + name);
        return;
    }
    engine::FrameRenderer* frames = engine::FrameRenderer::getInstance();
    frames->drawFrame(*scene);
    char file[128];
    // The number follows the pictures already saved: after two the next is "03-name.png". A failed
    // write is not counted, so its number is used again.
    std::snprintf(file, sizeof(file), "%02zu-%s.png", _shots.size() + 1, name.c_str());
    const std::string path = _shotFolder + "/" + file;
    if (!frames->saveFrameToPng(path)) {
        _problems.push_back("cannot write the screenshot " + path);
        return;
    }
    _shots.push_back(path);
}

engine::ui::Widget* GameRoad::widget(const engine::Node* root, const std::string& name) {
    return root ? searchBelow(root, name) : nullptr;
}

bool GameRoad::fading() const {
    return engine::Director::getInstance()->getTransition() != nullptr;
}

bool GameRoad::waitFor(const std::function<bool()>& done, float maxSeconds) {
    return _app->stepUntil(done, maxSeconds);
}

void GameRoad::tap(const engine::Node* node) {
    _app->tapNode(node);
}

// `points` must not be empty. Each touch event gets a frame of its own, so the game sees them one
// after another.
void GameRoad::trace(const std::vector<engine::Vec2>& points, bool release, int moves) {
    _app->touchBegan(points.front());
    _app->step();
    for (size_t i = 1; i < points.size(); ++i) {
        for (int k = 1; k <= moves; ++k) {
            // From x 0 to x 30 in three moves the finger passes 10 and 20 and ends on 30, the
            // point itself. The cast keeps k / moves from being cut to a whole number.
            _app->touchMoved(points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(k) / moves));
            _app->step();
        }
    }
    // Without a release the finger stays down when this returns, which lets a test look at the
    // screen in the middle of a drag.
    if (release) {
        _app->touchEnded(points.back());
        _app->step();
    }
}

void GameRoad::dragTo(const engine::Node* node, const engine::Vec2& to) {
    trace({centre(node), to});
}

bool GameRoad::inWindow(const engine::Node* node) {
    // A node's own flag says nothing about its parents, so the climb goes to the root and stops at
    // the first hidden one.
    for (const engine::Node* up = node; up; up = up->getParent()) {
        if (!up->isVisible()) {
            return false;
        }
    }
    const engine::Vec2 middle = centre(node);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Points exactly on the window's edge count as inside.
    return node && middle.x >= 0 && middle.y >= 0 && middle.x <= window.width && middle.y <= window.height;
}

engine::Vec2 GameRoad::at(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}
