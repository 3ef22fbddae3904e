#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/event/KeyCode.h"
#include "engine/event/Touch.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace testsupport {

// The engine booted without a window: the director at a chosen frame size,
// silent audio, a fresh data folder as the writable path, virtual time in
// 1/60 s frames, and input injected at design points. One per test; its
// destructor leaves every scene, clears the engine's state and removes the
// data folder.
class HeadlessApp {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    struct Options {
        engine::Size frameSize{960, 640};
        // Zero: no design resolution (the window size is the frame size).
        engine::Size designSize{};
    };
    // The built asset pack of this build tree.
    static std::string builtAssetRoot();

    HeadlessApp();
    explicit HeadlessApp(const Options& options);
    // With the data folder of a game played before as the writable path, kept at the end.
    HeadlessApp(const Options& options, const std::string& dataFolder);
    virtual ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // The first scene enters at once; later ones replace the running scene
    // and one frame is run so that the change has happened.
    void runScene(engine::Scene* scene);
    engine::Scene* runningScene() const;

    // Runs frames of 1/60 s.
    void step(int frames = 1);
    // Runs as many 1/60 s frames as it takes to cover `seconds`.
    void advance(float seconds);
    // One frame of any length (0 allowed).
    void frame(float dt);
    double elapsed() const;
    // Runs frames until `done` holds (checked before each frame), at most
    // `maxSeconds` of game time; returns whether it came true.
    bool stepUntil(const std::function<bool()>& done, float maxSeconds = 10);

    // Touches at design points (one finger unless an id is given).
    void touchBegan(const engine::Vec2& point, int id = 0);
    void touchMoved(const engine::Vec2& point, int id = 0);
    void touchEnded(const engine::Vec2& point, int id = 0);
    void touchCancelled(const engine::Vec2& point, int id = 0);
    // Down and up at one point, without a frame in between.
    void tap(const engine::Vec2& point);
    // Down at `from`, `moves` moves evenly to `to`, up at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 4);
    // A tap at the centre of a node's content, in world coordinates.
    void tapNode(const engine::Node* node);
    static engine::Vec2 worldCentre(const engine::Node* node);
    // A touch at a frame pixel point (origin top-left), mapped like a window's.
    void frameTouch(engine::TouchPhase phase, const engine::Vec2& framePoint, int id = 0);

    void keyPressed(engine::KeyCode code);
    void keyReleased(engine::KeyCode code);
    // Press and release of the back key.
    void pressBack();

    // Makes `root` the asset root, with the search list reset to it alone.
    void useAssetRoot(const std::string& root);
    // The writable folder of this run, ending in '/'.
    const std::string& dataFolder() const { return _dataFolder; }

private:
    void boot(const Options& options, const std::string& dataFolder);

    std::string _dataFolder;
    bool _ownsDataFolder = true;
};

} // namespace testsupport
