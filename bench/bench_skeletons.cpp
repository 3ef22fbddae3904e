// Thirty skeletons of twenty bones, as a busy hall has: the cost of one frame's
// update (time, events, pose) and of drawing them into a window-sized frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonNode.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Together these make 600 bones, and as many slots and attachments, to pose and draw per pass.
constexpr int kSkeletons = 30;
constexpr int kBones = 20;

// Builds the skeleton as four lists filled in one loop and joined at the end. Bone b0 is the root
// and each later one hangs from the one before, as b2 from b1, so a parent is always listed before
// its child and a turn near the root moves the whole rest of the chain.
std::string chainSkeletonJson() {
    std::ostringstream bones, slots, attachments, timelines;
    for (int i = 0; i < kBones; ++i) {
        // The comma goes before every entry but the first, since JSON allows none after the last.
        const char* comma = i > 0 ? ", " : "";
        bones << comma << "{\"name\": \"b" << i << "\"";
        if (i > 0) {
            bones << ", \"parent\": \"b" << i - 1 << "\", \"x\": 12, \"y\": 4, \"rotation\": 3";
        }
        bones << "}";
        slots << comma << "{\"name\": \"b" << i << "\", \"bone\": \"b" << i
              << "\", \"attachment\": \"part\"}";
        attachments << comma << "\"b" << i << "\": {\"part\": {\"region\": \"part\", \"x\": 6}}";
        timelines << comma << "\"b" << i << "\": {"
                  << "\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.5, \"angle\": 20}, {\"time\": "
                     "1, \"angle\": 0}], "
                  << "\"translate\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 1, \"x\": 2, \"y\": 1}]}";
    }
    // The event sits at 0.5 s of a one-second animation, so each loop passes it once.
    std::ostringstream json;
    json << "{\"bones\": [" << bones.str() << "], \"slots\": [" << slots.str()
         << "], \"skins\": {\"default\": {" << attachments.str()
         << "}}, \"animations\": {\"walk\": {\"bones\": {" << timelines.str()
         << "}, \"events\": [{\"time\": 0.5, \"name\": \"step\"}]}}}";
    return json.str();
}

// Owns the temporary files and one reference to each node. The listeners capture `this`, so the
// crowd must stay at its address for as long as its nodes can fire events.
class SkeletonCrowd {
public:
    SkeletonCrowd() {
        // A folder of this process: two runs at once must not share (and delete) one.
        _folder = std::filesystem::temp_directory_path() / ("qm_skeleton_bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(_folder);
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // node loads it.
        std::ofstream(_folder / "chain.json") << chainSkeletonJson();
        std::ofstream(_folder / "chain.atlas") << "page chain.png\nregion part 0 0 16 8\n";
        ImageData page;
        page.width = 16;
        page.height = 8;
        // One byte value fills all four channels of the 16 x 8 page, 512 bytes in total, so the
        // parts are partly transparent.
        page.rgba.assign(16 * 8 * 4, 200);
        savePngFile((_folder / "chain.png").string(), page);
        FileUtils::getInstance()->addSearchPath(_folder.string(), true);
        for (int i = 0; i < kSkeletons; ++i) {
            SkeletonNode* node = SkeletonNode::create("chain.json", "chain.atlas");
            // This reference keeps the node alive through the drain at the end of the constructor;
            // the destructor gives it back.
            node->retain();
            node->setPosition(40.0f * i, 300);
            node->setAnimation(0, "walk", true);
            node->setEventListener([this](TrackEntry*, const SkeletonEventData&) { ++events; });
            nodes.push_back(node);
        }
        AutoreleasePool::instance().drain();
    }
    ~SkeletonCrowd() {
        for (SkeletonNode* node : nodes) {
            node->release();
        }
        std::filesystem::remove_all(_folder);
    }

    std::vector<SkeletonNode*> nodes;
    // Shared by all the listeners, so it counts the events of the whole crowd.
    long events = 0;

private:
    std::filesystem::path _folder;
};

void BM_UpdateThirtySkeletons(benchmark::State& state) {
    SkeletonCrowd crowd;
    for (auto _ : state) {
        for (SkeletonNode* node : crowd.nodes) {
            node->update(1.0f / 60);
            benchmark::DoNotOptimize(node->getSkeleton()); // poses the bones
        }
    }
    // A total, not an average: 600 passes are 10 s of animation, or about 300 events from thirty
    // skeletons. Zero would mean that the event path was not measured.
    state.counters["events"] = static_cast<double>(crowd.events);
}
BENCHMARK(BM_UpdateThirtySkeletons)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawThirtySkeletons(benchmark::State& state) {
    SkeletonCrowd crowd;
    RefPtr<Texture> frame = Texture::createEmpty(1280, 720);
    for (auto _ : state) {
        // A new renderer for each pass, so its construction and destruction are part of the
        // measured time.
        Renderer renderer(frame.get(), Renderer::flipRows(720));
        for (SkeletonNode* node : crowd.nodes) {
            node->update(1.0f / 60);
            node->visit(renderer, AffineTransform::identity());
        }
    }
    frame.reset();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_UpdateAndDrawThirtySkeletons)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
