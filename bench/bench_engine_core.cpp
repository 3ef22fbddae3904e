/*
 * Times whole director frames and touch dispatch with thousands of nodes or listeners. The
 * benchmarks share the one director, so each starts from a reset director with a new running
 * scene, builds its load outside the timed loop and resets the director again at the end. The load
 * is therefore rebuilt for each call of a benchmark function, and only the frames or taps in the
 * loop are measured.
 */
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

engine::Scene* freshRunningScene() {
    engine::Director* director = engine::Director::getInstance();
    // The reset has to come before runWithScene, as the new scene must be the one that is running
    // when the caller adds its nodes.
    director->reset(true);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    return scene;
}

// One whole frame of the director (main-thread queue, actions, timers,
// pool) over a running scene of N nodes, each running a sequence and a
// repeat-forever loop.
void BM_FrameUpdateOfRunningNodes(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    engine::Scene* scene = freshRunningScene();
    for (int i = 0; i < nodeCount; ++i) {
        engine::Node* node = engine::Node::create();
        // The z order cycles from -3 (i = 0) to 3 (i = 6), so the children are not added in sorted
        // order.
        scene->addChild(node, i % 7 - 3);
        // The move lasts 100,000 s, which is 6,000,000 frames of 1/60 s. The scale and the call
        // after it wait until then, so the sequence keeps running.
        node->runAction(engine::Sequence::create(engine::MoveBy::create(1e5f, {100, 50}),
                                                 engine::ScaleTo::create(1.0f, 1.2f),
                                                 engine::CallFunc::create([] {})));
        // One round takes 1 + 0.5 + 0.5 + 0.25 = 2.25 s, or 135 frames, so a long measurement
        // passes through all four steps.
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateBy::create(1.0f, 360), engine::FadeTo::create(0.5f, 128),
                                     engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(0.25f))));
    }
    engine::Director* director = engine::Director::getInstance();
    // One frame runs untimed, so that first-frame work stays out of the result.
    director->mainLoop(kFrame);
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    // Read before the reset, while the actions still exist: 5,000 nodes with two actions each give
    // 10,000.
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->reset(true);
}
BENCHMARK(BM_FrameUpdateOfRunningNodes)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One director frame over N nodes of the running scene, each with a
// per-frame update and a repeating 0.1 s timer.
void BM_FrameUpdateOfScheduledNodes(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    engine::Scene* scene = freshRunningScene();
    int calls = 0;
    for (int i = 0; i < nodeCount; ++i) {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        node->scheduleUpdate();
        // 0.1 s is six frames of 1/60 s, so the timers come due together on about every sixth
        // frame. They hold a reference to the local calls, which is why the director is reset
        // before this function returns.
        node->schedule([&calls](float) { ++calls; }, 0.1f, "tick");
    }
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(kFrame);
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    benchmark::DoNotOptimize(calls);
    director->reset(true);
}
BENCHMARK(BM_FrameUpdateOfScheduledNodes)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A tap (began + ended) offered to N scene-graph listeners on N nodes of the
// running scene; none claims, so each listener sees the touch begin.
void BM_TouchAmongSceneGraphListeners(benchmark::State& state) {
    const int listenerCount = static_cast<int>(state.range(0));
    engine::Scene* scene = freshRunningScene();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    int began = 0;
    for (int i = 0; i < listenerCount; ++i) {
        engine::Node* node = engine::Node::create();
        // Nested a little, with mixed z, like widgets in panels.
        engine::Node* parent =
            i % 10 == 0 || scene->getChildren().empty() ? scene : scene->getChildren().back();
        // Each tenth node goes straight under the scene and the others under the scene's last
        // child: 1,000 listeners give 100 direct children and 900 nested nodes.
        parent->addChild(node, i % 5 - 2);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&began](engine::Touch*, engine::Event*) {
            ++began;
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
    // Pool work left from the setup is done here, outside the measurement.
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        // Both phases are sent in one pass, so no touch stays open into the next.
        dispatcher->dispatchTouch(engine::TouchPhase::Began, {100, 100});
        dispatcher->dispatchTouch(engine::TouchPhase::Ended, {100, 100});
    }
    benchmark::DoNotOptimize(began);
    engine::Director::getInstance()->reset(true);
}
BENCHMARK(BM_TouchAmongSceneGraphListeners)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with fixed-priority listeners (no scene walk).
void BM_TouchAmongFixedListeners(benchmark::State& state) {
    const int listenerCount = static_cast<int>(state.range(0));
    freshRunningScene();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < listenerCount; ++i) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
        // Odd i gives i and even i gives -i - 1, so the priorities run -1, 1, -3, 3, and so on:
        // all different, never 0, half of them on each side of it.
        dispatcher->addEventListenerWithFixedPriority(listener, i % 2 ? i : -i - 1);
    }
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        dispatcher->dispatchTouch(engine::TouchPhase::Began, {100, 100});
        dispatcher->dispatchTouch(engine::TouchPhase::Ended, {100, 100});
    }
    engine::Director::getInstance()->reset(true);
}
BENCHMARK(BM_TouchAmongFixedListeners)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
