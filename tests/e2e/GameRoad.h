#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/GameApp.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/hall/RunningScreens.h"
#include "support/HeadlessApp.h"

// The real game started the way the desktop host starts it, without a window:
// GameApp's own first scene at one frame size, a fresh data folder, rand()
// seeded, a machine clock that follows game time. It is played only through
// touches at points taken from the screens' own widgets. Every warning or
// error line is kept, and each screen passed can be written out as a picture.
class GameRoad {
public:
    struct Options {
        engine::Size frameSize{1280, 720};
        unsigned seed = 1;
        // Where the screenshots go; created fresh (old pictures removed).
        std::string shotFolder;
    };

    // `dataFolder`: the data folder of a game played before, kept; empty: a fresh one.
    explicit GameRoad(const Options& options, const std::string& dataFolder = {});
    ~GameRoad();
    GameRoad(const GameRoad&) = delete;
    GameRoad& operator=(const GameRoad&) = delete;

    testsupport::HeadlessApp& app() { return *_app; }
    const std::vector<std::string>& problems() const { return _problems; }
    const std::vector<std::string>& shots() const { return _shots; }

    // Draws the frame as the window would show it and saves it as the next
    // numbered picture, "NN-name.png".
    void shoot(const std::string& name);

    // The widget of that name below `root` (any node kind on the way), or null.
    static engine::ui::Widget* widget(const engine::Node* root, const std::string& name);
    // The screen of that kind on the running scene, or null.
    template <typename T> T* screen() const { return screenOf<T>(_app->runningScene()); }
    bool fading() const;
    // Steps frames until a screen of that kind is on the running scene.
    template <typename T> T* waitForScreen(float maxSeconds) {
        T* found = nullptr;
        waitFor(
            [&] {
                found = screen<T>();
                return found != nullptr;
            },
            maxSeconds);
        return found;
    }

    // Steps frames until `done` holds, at most `maxSeconds` of game time.
    bool waitFor(const std::function<bool()>& done, float maxSeconds);
    void wait(float seconds) { _app->advance(seconds); }

    // A finger down and up on the centre of a node.
    void tap(const engine::Node* node);
    // Down at the first point, through the others in `moves` steps each (one
    // frame a move), up at the last unless `release` is false.
    void trace(const std::vector<engine::Vec2>& points, bool release = true, int moves = 3);
    void dragTo(const engine::Node* node, const engine::Vec2& to);

    // Whether a player can see the node: it and its parents shown, its centre inside the window.
    static bool inWindow(const engine::Node* node);
    // Where a node's anchor point is in the world.
    static engine::Vec2 at(const engine::Node* node);
    static engine::Vec2 centre(const engine::Node* node) {
        return testsupport::HeadlessApp::worldCentre(node);
    }

private:
    std::unique_ptr<testsupport::HeadlessApp> _app;
    std::unique_ptr<GameApp> _game;
    engine::LogSink _previousSink;
    std::vector<std::string> _problems;
    std::vector<std::string> _shots;
    std::string _shotFolder;
};
