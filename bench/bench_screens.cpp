// The screens' frames side by side, each printed at the end as a ratio to
// one single-threaded copy of a 1280 x 720 frame: the hall from the built
// pack's pictures and skeletons, a garment with four clipping pieces (and
// the same pictures unclipped), a full-screen fade, a label change warm and
// cold, and texture loading beside libpng's bare decode of the same files.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <png.h>

#include "RatioReporter.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PngPixels.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// The folder comes from the build as a macro, so the pictures are found whatever directory the
// benchmark is started from.
const std::string kPack = QM_ASSET_ROOT;

// The lambda runs on the first call only: it points the file lookup at the pack and tests for one
// known picture. Later calls return the stored answer and do not set the root again.
bool usePack() {
    static const bool found = [] {
        FileUtils::getInstance()->setDefaultRoot(kPack);
        return FileUtils::getInstance()->isFileExist("imgs/ui/background/bg_checkout.png");
    }();
    return found;
}

// The game's design area for a frame: 640 high at wide aspects.
void setFrame(int width, int height) {
    // The multiplication starts from 640.0f, so the division is not an integer one: 1280 x 720
    // gives a design area of about 1137.8 x 640, and 1920 x 1080 gives the same.
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setDesignResolutionSize(640.0f * width / height, 640);
}

// Times whole frames: the nodes in `animated` advance by a fixed 1/60 s, whatever the real frame
// took, then the scene is drawn. The caller must hold the scene by a reference of its own, and the
// scene must hold the animated nodes, because the pool is drained after the first frame already.
void drawFrames(benchmark::State& state, Scene* scene, const std::vector<Node*>& animated = {}) {
    FrameRenderer* frames = FrameRenderer::getInstance();
    for (auto _ : state) {
        for (Node* node : animated) {
            node->update(1.0f / 60);
        }
        frames->drawFrame(*scene);
        // Using the finished picture's pixels keeps the compiler from treating the drawing as work
        // without a result.
        benchmark::DoNotOptimize(frames->getDrawnPicture()->bits());
        AutoreleasePool::instance().drain(); // as the director does after each frame
    }
}

// Returns a plain pointer for further set-up; the sprite is already a child of `parent`, and `at`
// is in that parent's coordinates.
Sprite* picture(Node* parent, const std::string& file, Vec2 at, float scale = 1) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// The hall: its background, four customers walking, decorations, a row of
// buttons and the coin label.
void BM_Hall(benchmark::State& state) {
    // The check comes before anything is loaded, and the return is needed because SkipWithError
    // only marks the run and does not leave the function.
    if (!usePack()) {
        state.SkipWithError("no built asset pack");
        return;
    }
    setFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Size win = Director::getInstance()->getWinSize();
    // A RefPtr rather than a plain pointer, since drawFrames drains the pool while the scene is
    // still in use.
    RefPtr<Scene> scene = Scene::create();
    picture(scene.get(), "imgs/ui/background/bg_checkout.png", {win.width / 2, win.height / 2});
    std::vector<Node*> animated;
    // Customers 0 to 3 stand at x = 200, 420, 640 and 860, each with its own skeleton and atlas,
    // so no two of them load the same files.
    for (int i = 0; i < 4; ++i) {
        const std::string role = "imgs/skeleton/role/role_" + std::to_string(i);
        SkeletonNode* customer = SkeletonNode::create(role + ".json", role + ".atlas", 0.5f);
        customer->setPosition(200.0f + i * 220, 120);
        // The animation loops, so the customers keep moving for as many frames as the benchmark
        // decides to run.
        customer->setAnimation(0, "idle", true);
        scene->addChild(customer);
        animated.push_back(customer);
    }
    // Six tickets at half size, from x = 120 to 920 in steps of 160.
    for (int i = 0; i < 6; ++i) {
        picture(scene.get(), "imgs/ui/background/mini_ticket.png", {120.0f + i * 160, 420}, 0.5f);
    }
    for (int i = 0; i < 5; ++i) {
        picture(scene.get(), "imgs/ui/background/mini_board.png", {100.0f + i * 120, 600}, 0.25f);
    }
    Label* coins = Label::createWithTTF("12345", "fonts/DejaVuSans.ttf", 28);
    coins->setPosition(win.width - 100, win.height - 30);
    scene->addChild(coins);
    drawFrames(state, scene.get(), animated);
}
// Each pair reaches the function as range(0) and range(1), the frame's width and height.
BENCHMARK(BM_Hall)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// A garment: four cut pieces over their fabric, clipped by their masks, or
// (argument 0) the same pictures unclipped.
void BM_Garment(benchmark::State& state) {
    if (!usePack()) {
        state.SkipWithError("no built asset pack");
        return;
    }
    setFrame(1280, 720);
    RefPtr<Scene> scene = Scene::create();
    // The files are numbered from 1 while i starts at 0, so the first piece at x = 250 uses
    // cloth_mask_1 and material_big_1, and the last at x = 910 uses number 4.
    for (int i = 0; i < 4; ++i) {
        const Vec2 at(250.0f + i * 220, 320);
        const std::string mask = "imgs/cloth/mask/cloth_mask_" + std::to_string(i + 1) + ".png";
        const std::string fabric = "imgs/material/big/material_big_" + std::to_string(i + 1) + ".png";
        // The clipped case gives the mask to the node as its stencil, not as a child. Stencil and
        // fabric both get `at`, while the clipping node itself is left unmoved, so the two line
        // up.
        if (state.range(0)) {
            ClippingNode* clip = ClippingNode::create(Sprite::create(mask));
            clip->getStencil()->setPosition(at);
            clip->setAlphaThreshold(0.05f);
            picture(clip, fabric, at);
            scene->addChild(clip);
        } else {
            // Mask and fabric are both drawn here, so the two cases work with the same eight
            // pictures and differ by the clipping.
            picture(scene.get(), mask, at);
            picture(scene.get(), fabric, at);
        }
    }
    drawFrames(state, scene.get());
}
BENCHMARK(BM_Garment)->Arg(0)->Arg(1)->ArgName("clipped")->Unit(benchmark::kMillisecond);

// A full-screen fade over the background.
void BM_Fade(benchmark::State& state) {
    if (!usePack()) {
        state.SkipWithError("no built asset pack");
        return;
    }
    setFrame(1280, 720);
    const Size win = Director::getInstance()->getWinSize();
    RefPtr<Scene> scene = Scene::create();
    picture(scene.get(), "imgs/ui/background/bg_checkout.png", {win.width / 2, win.height / 2});
    // Added after the background so that it lies over it. Alpha 128 of 255 is about half, so the
    // pixels below still show and must be blended, not just overwritten.
    scene->addChild(LayerColor::create(Color4B{0, 0, 0, 128}));
    drawFrames(state, scene.get());
}
BENCHMARK(BM_Fade)->Unit(benchmark::kMillisecond);

// A label's text change; argument 1: its glyphs are already rasterised.
void BM_LabelChange(benchmark::State& state) {
    usePack();
    const bool warm = state.range(0) != 0;
    RefPtr<Label> label = Label::createWithTTF("", "fonts/DejaVuSans.ttf", 24);
    label->setDimensions(400, 0);
    // Two texts take turns, so each pass gives the label a string it does not already hold. They
    // share nearly all their characters, which leaves the warm case little to rasterise after its
    // first two passes.
    const std::string texts[2] = {"Coins earned today: 1234, stars: 3. Come back tomorrow for more orders.",
                                  "Coins earned today: 4321, stars: 2. Come back tomorrow for new orders!"};
    int n = 0;
    for (auto _ : state) {
        if (!warm) {
            // This runs inside the timed loop, so the cold figure includes emptying the cache as
            // well as filling it again.
            FontRasterizer::clearGlyphCache();
        }
        label->setString(texts[n++ % 2]);
        benchmark::DoNotOptimize(label->getContentSize());
        AutoreleasePool::instance().drain(); // as the director does after each frame
    }
}
BENCHMARK(BM_LabelChange)->Arg(0)->Arg(1)->ArgName("warm")->Unit(benchmark::kMicrosecond);

// Reads the files once and keeps them for the life of the process, so the returned reference stays
// valid. `decodedBytes` receives the sum of width x height x 4; a 1280 x 720 picture would add
// 3,686,400. Without the pack the list is empty and the sum 0.
const std::vector<std::vector<uint8_t>>& loadingFiles(size_t& decodedBytes) {
    static std::vector<std::vector<uint8_t>> files;
    static size_t bytes = 0;
    if (files.empty() && usePack()) {
        for (const char* name :
             {"imgs/ui/background/bg_checkout.png", "imgs/ui/background/bg_sewing.png",
              "imgs/skeleton/role/role_0.png", "imgs/skeleton/role/role_1.png",
              "imgs/material/big/material_big_1.png", "imgs/cloth/mask/cloth_mask_1.png"}) {
            files.push_back(FileUtils::getInstance()->getDataFromFile(name));
            png_image png{};
            png.version = PNG_IMAGE_VERSION;
            // This reads just the header, which is enough for the width and height. The pixels are
            // never decoded here, so png_image_free has to release the reading state.
            png_image_begin_read_from_memory(&png, files.back().data(), files.back().size());
            bytes += static_cast<size_t>(png.width) * png.height * 4;
            png_image_free(&png);
        }
    }
    decodedBytes = bytes;
    return files;
}

// Texture loading of a few pack pictures (in memory), argument 1: libpng's
// bare decode of the same files to BGRA, nothing more.
void BM_TextureLoad(benchmark::State& state) {
    size_t decoded = 0;
    const auto& files = loadingFiles(decoded);
    if (files.empty()) {
        state.SkipWithError("no built asset pack");
        return;
    }
    // Kept outside the loops so that its memory is reused and the bare decode does not pay for an
    // allocation per picture.
    std::vector<uint8_t> out;
    for (auto _ : state) {
        for (const std::vector<uint8_t>& bytes : files) {
            if (state.range(0)) {
                png_image png{};
                png.version = PNG_IMAGE_VERSION;
                png_image_begin_read_from_memory(&png, bytes.data(), bytes.size());
                // Set after the header is read, because that call fills in the file's own format,
                // and before PNG_IMAGE_SIZE, which computes the buffer size from it.
                png.format = PNG_FORMAT_BGRA;
                out.resize(PNG_IMAGE_SIZE(png));
                png_image_finish_read(&png, nullptr, out.data(), 0, nullptr);
                benchmark::DoNotOptimize(out.data());
            } else {
                RefPtr<Texture> texture = Texture::createWithPixels(decodePngPixels(bytes, "bench"));
                benchmark::DoNotOptimize(texture->bits());
            }
        }
        AutoreleasePool::instance().drain();
    }
    // Counts decoded pixels and not the compressed file sizes, the same for both arguments, so
    // their throughputs can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * decoded));
}
BENCHMARK(BM_TextureLoad)->Arg(0)->Arg(1)->ArgName("bareLibpng")->Unit(benchmark::kMillisecond);

// Copies 1280 x 720 pixels of four bytes, 3,686,400 bytes a pass. Both buffers are filled before
// timing starts, so their first page accesses are not measured.
void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint32_t> source(1280 * 720, 0xff336699u);
    std::vector<uint32_t> destination(source.size());
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size() * 4);
        benchmark::DoNotOptimize(destination.data());
        // Makes the compiler assume that memory is read here; otherwise it could drop copies that
        // nothing looks at.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

} // namespace

QM_BENCHMARK_MAIN_WITH_RATIOS()
