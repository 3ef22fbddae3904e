#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One frame of N nodes, each running a sequence and a repeat-forever loop
// (2N running actions). The sequence is long enough to stay running for the
// whole measurement. 5,000 nodes are 10,000 running actions; at 10,000 nodes
// the actions and nodes (about 1.3 KB a node) outgrow the processor's cache
// on some machines, which shows as a step in the time per action.
void BM_ActionFrameOfNodes(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    engine::ActionManager manager;
    std::vector<engine::RefPtr<engine::Node>> nodes;
    nodes.reserve(nodeCount);
    int calls = 0;
    for (int i = 0; i < nodeCount; ++i) {
        engine::Node* node = engine::Node::create();
        nodes.emplace_back(node);
        manager.addAction(engine::Sequence::create(engine::MoveBy::create(1e5f, {100, 50}),
                                                   engine::ScaleTo::create(1.0f, 1.2f),
                                                   engine::CallFunc::create([&calls] { ++calls; })),
                          node, false);
        manager.addAction(engine::RepeatForever::create(engine::Sequence::create(
                              engine::RotateBy::create(1.0f, 360), engine::FadeTo::create(0.5f, 128),
                              engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(0.25f))),
                          node, false);
    }
    engine::AutoreleasePool::instance().drain();
    manager.update(kFrame);
    for (auto _ : state) {
        manager.update(kFrame);
    }
    state.counters["actions"] = static_cast<double>(manager.getNumberOfRunningActions());
    for (auto& node : nodes) {
        manager.removeAllActionsFromTarget(node.get());
    }
}
BENCHMARK(BM_ActionFrameOfNodes)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and finishing short actions: every frame each node starts a
// two-step sequence that ends two frames later.
void BM_ActionStartAndFinish(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    engine::ActionManager manager;
    std::vector<engine::RefPtr<engine::Node>> nodes;
    for (int i = 0; i < nodeCount; ++i) {
        nodes.emplace_back(engine::Node::create());
    }
    for (auto _ : state) {
        for (auto& node : nodes) {
            manager.addAction(
                engine::Sequence::create(engine::DelayTime::create(kFrame), engine::Show::create()),
                node.get(), false);
        }
        manager.update(kFrame);
        engine::AutoreleasePool::instance().drain();
    }
    for (auto& node : nodes) {
        manager.removeAllActionsFromTarget(node.get());
    }
}
BENCHMARK(BM_ActionStartAndFinish)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
