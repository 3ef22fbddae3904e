#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/event/Touch.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TransitionFade;

// Runs the scenes and the frame loop. One frame (mainLoop) is: the
// main-thread queue, the actions, the per-frame updates and timers, the
// fade's clock, pending scene changes, the drawing through the installed
// frame renderer, the autorelease pool.
//
// Scene changes asked for during a frame (replace, push, pop) take effect in
// the next mainLoop, after the updates; the first scene (runWithScene) enters
// at once.
class Director {
public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    // `scene` may be a TransitionFade wrapping the incoming scene.
    void replaceScene(Scene* scene);
    // The covered scene leaves (its nodes pause) and enters again when the
    // pushed one is popped.
    void pushScene(Scene* scene);
    void popScene();
    // During a fade: the incoming scene.
    Scene* getRunningScene() const;
    // The scene the frame renderer draws: the fade while one runs.
    Scene* getSceneToDraw() const;
    TransitionFade* getTransition() const;
    bool isInTransition() const;
    size_t getSceneStackSize() const { return _stack.size(); }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // --- Window and design resolution -----------------------------------
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    // Show-all: the whole design area is visible, scaled uniformly and
    // centred, with bars where the frame's aspect differs.
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return _designSize; }
    bool hasDesignResolution() const { return _designSize.width > 0 && _designSize.height > 0; }
    // The design size once set, the frame size before.
    Size getWinSize() const;
    // With show-all the whole design area is visible.
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    // Frame pixels per design unit.
    float getDesignScale() const;
    // The design area inside the frame, in frame pixels (origin top-left).
    Rect getViewportInFrame() const;
    // A frame pixel point (origin top-left, y down, as windows report it)
    // in design coordinates (origin bottom-left, y up). Points in the bars
    // map outside the design area.
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;
    // A touch at a frame point, for hosts. A touch that begins in the bars
    // outside the design area is ignored, with its moves and its end.
    void handleFrameTouch(TouchPhase phase, const Vec2& framePoint, int touchId = 0);

    // --- Frame loop -----------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    // While stopped, mainLoop does nothing; the first frame after a start
    // has a delta of 0, so stopped time never reaches timers and actions.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    void mainLoop(float dt);
    // For hosts with a clock: dt is the time since the previous call (0 on
    // the first call and on the first call after a start).
    void mainLoopAt(double nowSeconds);
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Seconds of game time run so far.
    double getElapsedTime() const { return _elapsedTime; }

    // The render module installs the function that draws a frame. With none,
    // frames are not drawn (logic-only runs).
    void setFrameRenderer(std::function<void(Scene&)> renderer);
    void setDisplayStats(bool) {}

    // Asks the host to quit.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    // Leaves every scene (exit hooks run), clears schedules, actions and
    // listeners and drains the pool: the state of a fresh start. Sizes and
    // the frame renderer are kept unless resetViews.
    void reset(bool resetViews = true);

private:
    Director();
    ~Director();

    enum class Change { Replace, Push, Pop };
    struct PendingChange {
        Change change;
        RefPtr<Scene> scene;
    };

    void applyPendingChanges();
    void applyChange(const PendingChange& pending);
    void enterScene(Scene* scene);
    void leaveScene(Scene* scene);
    void popNow();
    // The outgoing scene starts leaving and the incoming one enters; both
    // finish when the fade ends.
    void startTransition(TransitionFade* fade, Scene* outgoing, bool outgoingLeaves);
    void advanceTransition(float dt);
    void finishTransition();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;

    std::vector<RefPtr<Scene>> _stack;
    RefPtr<TransitionFade> _transition;
    bool _transitionOutLeaves = false;
    std::vector<PendingChange> _pendingChanges;

    Size _frameSize;
    Size _designSize;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _nextDeltaZero = false;
    bool _hasLastClock = false;
    double _lastClock = 0;
    uint64_t _totalFrames = 0;
    double _elapsedTime = 0;
    bool _endRequested = false;
    std::function<void(Scene&)> _frameRenderer;
};

} // namespace engine
