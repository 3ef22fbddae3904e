/*
 * Drives the frame loop and owns the scene stack together with the scheduler, action manager and
 * event dispatcher that nodes use. Scene requests collect in a queue that each frame applies after
 * its updates and before drawing, running the leave and enter hooks in a fixed order. During a
 * fade the incoming scene is already on top of the stack and event dispatch is disabled, until the
 * fade's clock ends or another change cuts it short. Frame sizes and touches are mapped to design
 * units through one uniform scale.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

namespace {
constexpr Size kDefaultFrameSize{1280, 720};
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()), _frameSize(kDefaultFrameSize) {}

Director::~Director() = default;

// --- Scenes -------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logWarning("Director::runWithScene: no scene");
        return;
    }
    if (!_stack.empty()) {
        logWarning("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    // Nothing has to leave, so the change skips the queue. A fade passed here is unwrapped and its
    // scene enters without fading.
    applyChange({Change::Push, RefPtr<Scene>(scene)});
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logWarning("Director::replaceScene: no scene");
        return;
    }
    _pendingChanges.push_back({Change::Replace, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logWarning("Director::pushScene: no scene");
        return;
    }
    _pendingChanges.push_back({Change::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() {
    _pendingChanges.push_back({Change::Pop, nullptr});
}

Scene* Director::getRunningScene() const {
    return _stack.empty() ? nullptr : _stack.back().get();
}

Scene* Director::getSceneToDraw() const {
    if (_transition) {
        return _transition.get();
    }
    return getRunningScene();
}

TransitionFade* Director::getTransition() const {
    return _transition.get();
}

bool Director::isInTransition() const {
    return _transition != nullptr;
}

void Director::applyPendingChanges() {
    // Changes asked for by the hooks these run wait for the next frame.
    std::vector<PendingChange> changes;
    changes.swap(_pendingChanges);
    for (const PendingChange& pending : changes) {
        applyChange(pending);
    }
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::leaveScene(Scene* scene) {
    scene->onExitTransitionDidStart();
    scene->onExit();
}

void Director::applyChange(const PendingChange& pending) {
    // A fade still running is completed first, so its outgoing scene gets its exit hooks before
    // the stack changes again.
    if (_transition) {
        finishTransition();
    }
    if (pending.change == Change::Pop) {
        popNow();
        return;
    }
    Scene* requested = pending.scene.get();
    auto* fade = dynamic_cast<TransitionFade*>(requested);
    // The stack gets the wrapped scene, not the fade, which lives in _transition.
    Scene* incoming = fade ? fade->getInScene() : requested;
    // This reference keeps the old scene alive after the stack drops it, because the hooks below
    // still call into it.
    RefPtr<Scene> outgoing = _stack.empty() ? nullptr : _stack.back();
    const bool outgoingLeaves = pending.change == Change::Replace;
    if (outgoingLeaves && outgoing) {
        _stack.pop_back();
    }
    _stack.push_back(RefPtr<Scene>(incoming));
    // A fade needs a scene to fade from. On an empty stack the incoming scene enters directly with
    // both of its enter hooks.
    if (fade && outgoing) {
        startTransition(fade, outgoing.get(), outgoingLeaves);
        return;
    }
    if (outgoing) {
        leaveScene(outgoing.get());
        // A pushed-over scene skips cleanup and so keeps its actions and timers, paused, for the
        // pop that brings it back.
        if (outgoingLeaves) {
            outgoing->cleanup();
        }
    }
    enterScene(incoming);
    // `outgoing` is released here, after the new scene has entered.
}

void Director::popNow() {
    // The bottom scene can't be popped, so a pop never leaves the stack empty.
    if (_stack.size() < 2) {
        logWarning("Director::popScene: no scene below the running one");
        return;
    }
    // Keeps the popped scene alive until the scene below has entered.
    RefPtr<Scene> outgoing = _stack.back();
    leaveScene(outgoing.get());
    outgoing->cleanup();
    _stack.pop_back();
    enterScene(_stack.back().get());
}

void Director::startTransition(TransitionFade* fade, Scene* outgoing, bool outgoingLeaves) {
    _transition = fade;
    _transitionOutLeaves = outgoingLeaves;
    fade->setOutScene(outgoing);
    _eventDispatcher->setEnabled(false);
    // Half of each hook pair runs here. The outgoing scene gets onExit, and the incoming one
    // onEnterTransitionDidFinish, in finishTransition, so both count as running while the fade
    // lasts.
    outgoing->onExitTransitionDidStart();
    fade->getInScene()->onEnter();
}

void Director::advanceTransition(float dt) {
    if (!_transition) {
        return;
    }
    _transition->advance(dt);
    if (_transition->isFinished()) {
        finishTransition();
    }
}

void Director::finishTransition() {
    // The fade leaves the member before the hooks run, so they already see no transition.
    RefPtr<TransitionFade> fade = std::move(_transition);
    // Taken before the fade lets go of the scene on the next line, so the exit hooks have a live
    // object.
    RefPtr<Scene> outgoing(fade->getOutScene());
    fade->setOutScene(nullptr);
    outgoing->onExit();
    if (_transitionOutLeaves) {
        outgoing->cleanup();
    }
    _eventDispatcher->setEnabled(true);
    // An exit hook above may have changed things, so the incoming scene is told it finished
    // entering only while it is still running.
    if (Scene* incoming = fade->getInScene(); incoming && incoming->isRunning()) {
        incoming->onEnterTransitionDidFinish();
    }
}

// --- Window and design resolution ---------------------------------------

void Director::setFrameSize(float width, float height) {
    // Negative sizes become 0, which getDesignScale answers with a scale of 1.
    _frameSize = {std::max(0.0f, width), std::max(0.0f, height)};
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        logWarning("Director::setDesignResolutionSize: ignoring %gx%g", width, height);
        return;
    }
    _designSize = {width, height};
}

Size Director::getWinSize() const {
    return hasDesignResolution() ? _designSize : _frameSize;
}

// The smaller ratio makes the whole design area fit. A 960x640 design in a 1280x720 frame has
// ratios 1.33 and 1.125, so the scale is 1.125. The fallback to 1 keeps the divisions in
// convertFramePointToDesign away from zero.
float Director::getDesignScale() const {
    if (!hasDesignResolution() || _frameSize.width <= 0 || _frameSize.height <= 0) {
        return 1;
    }
    return std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
}

// In the same example the area shown is 1080x720, which leaves a 100 pixel bar on the left and
// right and none above or below.
Rect Director::getViewportInFrame() const {
    const Size shown = getWinSize() * getDesignScale();
    return {(_frameSize.width - shown.width) / 2, (_frameSize.height - shown.height) / 2, shown.width,
            shown.height};
}

// Undoes the centring and the scale and flips y. In that example frame point (640, 360) becomes
// ((640 - 100) / 1.125, 360 / 1.125) = (480, 320), the design's centre.
Vec2 Director::convertFramePointToDesign(const Vec2& framePoint) const {
    const Rect viewport = getViewportInFrame();
    const float scale = getDesignScale();
    // The viewport is centred, so its bottom margin equals its top one.
    const float fromBottom = _frameSize.height - framePoint.y;
    return {(framePoint.x - viewport.minX()) / scale, (fromBottom - viewport.minY()) / scale};
}

void Director::handleFrameTouch(TouchPhase phase, const Vec2& framePoint, int touchId) {
    const Vec2 designPoint = convertFramePointToDesign(framePoint);
    const Size win = getWinSize();
    // Only the beginning is tested, so a touch that starts inside the game keeps reporting after
    // it slides onto a bar.
    if (phase == TouchPhase::Began && !Rect(0, 0, win.width, win.height).containsPoint(designPoint)) {
        return; // the bars are not part of the game; the rest of this touch is dropped with it
    }
    _eventDispatcher->dispatchTouch(phase, designPoint, touchId);
}

// --- Frame loop ---------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        logWarning("Director::setAnimationInterval: ignoring %g s", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::stopAnimation() {
    _animating = false;
}

void Director::startAnimation() {
    // A repeated start returns early, so it doesn't cost a running loop one frame's delta.
    if (_animating) {
        return;
    }
    _animating = true;
    _nextDeltaZero = true;
    _hasLastClock = false;
}

void Director::mainLoop(float dt) {
    if (!_animating) {
        return;
    }
    // Written as a negated comparison so that NaN, like a negative delta, becomes 0 and elapsed
    // time can't run backwards.
    if (_nextDeltaZero || !(dt > 0)) {
        dt = 0;
        _nextDeltaZero = false;
    }
    ++_totalFrames;
    _elapsedTime += dt;
    // Queued functions come first, so what they change is seen by this frame's actions, updates
    // and drawing.
    _scheduler->runFunctionsQueuedForMainThread();
    _actionManager->update(dt);
    _scheduler->update(dt);
    advanceTransition(dt);
    // Follows the fade's clock, so a fade started here is first drawn at its beginning and
    // advances from the next frame.
    applyPendingChanges();
    if (_frameRenderer) {
        if (Scene* scene = getSceneToDraw()) {
            _frameRenderer(*scene);
        }
    }
    // Drained last, so objects autoreleased during the frame stay valid until it has been drawn.
    AutoreleasePool::instance().drain();
}

void Director::mainLoopAt(double nowSeconds) {
    // Calls at 10.0 and 10.25 give deltas of 0 and 0.25. A clock that steps back gives 0.
    const double dt = _hasLastClock ? std::max(0.0, nowSeconds - _lastClock) : 0.0;
    _hasLastClock = true;
    _lastClock = nowSeconds;
    mainLoop(static_cast<float>(dt));
}

void Director::setFrameRenderer(std::function<void(Scene&)> renderer) {
    _frameRenderer = std::move(renderer);
}

void Director::reset(bool resetViews) {
    _pendingChanges.clear();
    if (_transition) {
        finishTransition();
    }
    while (!_stack.empty()) {
        RefPtr<Scene> scene = _stack.back();
        _stack.pop_back();
        // Covered scenes already left when another was pushed over them, so they need cleanup but
        // no second exit.
        if (scene->isRunning()) {
            leaveScene(scene.get());
        }
        scene->cleanup();
    }
    // Nodes waiting in the pool die while the managers they registered with still exist. The
    // second drain below takes what the old managers' destruction put into the pool.
    AutoreleasePool::instance().drain();
    // Replacing a member first and destroying the old one after lets nodes
    // that die meanwhile reach a valid (empty) instance.
    _eventDispatcher = std::make_unique<EventDispatcher>();
    _actionManager = std::make_unique<ActionManager>();
    _scheduler = std::make_unique<Scheduler>();
    AutoreleasePool::instance().drain();
    _animating = true;
    _nextDeltaZero = false;
    _hasLastClock = false;
    _totalFrames = 0;
    _elapsedTime = 0;
    _endRequested = false;
    if (resetViews) {
        _frameSize = kDefaultFrameSize;
        _designSize = {};
        _animationInterval = 1.0 / 60;
        _frameRenderer = nullptr;
    }
}

} // namespace engine
