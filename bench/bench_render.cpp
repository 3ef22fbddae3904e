// Frame time of 300 mixed sprites at 1280 x 720: our renderer, SDL2's own
// software renderer on the same pictures, pixman alone on them unturned,
// and a plain copy of one frame (the memory-bandwidth floor). Run them all
// in one go so the ratios hold.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include "engine/base/RefPtr.h"
#include "engine/render/BandPool.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 300;

// One sprite of the test scene, shared by all the renderers. The position is the sprite's centre
// in frame pixels with y counted upwards, picture is an index into pictures(), and the rotation is
// in degrees.
struct SpriteSpec {
    int picture;
    float x, y;
    float rotation;
    float scale;
    bool tinted;
};

// A square picture, one 32-bit word a pixel, row by row, with alpha in the top byte.
struct Picture {
    int size;
    bool alpha;
    std::vector<uint32_t> argb; // premultiplied
};

// Gives twelve pictures, an opaque one and then one with alpha for each size. makeSpecs relies on
// this order: even indexes are opaque, odd ones have alpha.
std::vector<Picture> makePictures() {
    std::vector<Picture> pictures;
    const int sizes[] = {16, 32, 48, 64, 96, 128};
    for (int size : sizes) {
        for (bool alpha : {false, true}) {
            Picture p{size, alpha, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // The distance of the pixel's centre from the picture's centre, with 1 at the
                    // middle of an edge. Alpha falls from the centre to 0 at distance 1; the
                    // corners lie beyond that and are clamped to 0.
                    const float d =
                        std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                    const uint32_t a =
                        alpha ? static_cast<uint32_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255) : 255;
                    // Each colour is multiplied by alpha in whole numbers. With size 16, x = 8 and
                    // a = 127, red is 8 * 255 / 16 = 127, then 127 * 127 / 255 = 63.
                    const uint32_t r = (x * 255 / size) * a / 255, g = (y * 255 / size) * a / 255,
                                   b = 128 * a / 255;
                    p.argb[static_cast<size_t>(y) * size + x] = a << 24 | r << 16 | g << 8 | b;
                }
            }
            pictures.push_back(std::move(p));
        }
    }
    return pictures;
}

std::vector<SpriteSpec> makeSpecs(int pictureCount) {
    // The fixed seed makes every call return the same list, so the renderers draw the same scene
    // and their times can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 360), scale(0.5f, 1.5f);
    std::vector<SpriteSpec> specs;
    for (int i = 0; i < kSprites; ++i) {
        // Of the 300 sprites 60 are transformed: multiples of 10 are turned, the other multiples
        // of 5 are scaled. The remaining 240 are drawn straight.
        const bool transformed = i % 5 == 0;
        // Even pictures are opaque, odd ones have alpha: half and half.
        const int picture = (i % 6) * 2 + (i % 2);
        // The picture index runs 0, 3, 4, 7, 8, 11 and starts again. Braces evaluate from left to
        // right, so x is drawn before y, and an angle or scale only where one is needed; one more
        // draw from the generator would change every later sprite.
        specs.push_back({picture % pictureCount, x(random), y(random),
                         transformed && i % 10 == 0 ? angle(random) : 0,
                         transformed && i % 10 != 0 ? scale(random) : 1, i % 25 == 0});
    }
    return specs;
}

const std::vector<Picture>& pictures() {
    // Built on the first call and kept until the program ends, so callers may hold pointers into
    // the pixels.
    static const std::vector<Picture> all = makePictures();
    return all;
}

// The 300 sprites in design points (frame pixels times toDesign).
engine::Scene* spriteScene(const std::vector<engine::RefPtr<engine::Texture>>& textures, float toDesign) {
    engine::Scene* scene = engine::Scene::create();
    for (const SpriteSpec& s : makeSpecs(static_cast<int>(textures.size()))) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(textures[s.picture].get());
        // Only the position is converted: frame y 360 times 640 / 720 is 320 design points. The
        // sprite's scale stays, so in the game's design area the pictures come out 1.125 times
        // larger on the frame.
        sprite->setPosition(s.x * toDesign, s.y * toDesign);
        sprite->setRotation(s.rotation);
        sprite->setScale(s.scale);
        if (s.tinted) {
            sprite->setColor(engine::Color3B{255, 128, 64});
        }
        scene->addChild(sprite);
    }
    return scene;
}

void BM_EngineFrame(benchmark::State& state) {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    for (const Picture& p : pictures()) {
        engine::Texture* texture = engine::Texture::createEmpty(p.size, p.size);
        // Copies all rows in one piece, which needs a texture whose rows have no gaps and whose
        // pixels use the same premultiplied layout.
        std::memcpy(texture->bits(), p.argb.data(), p.argb.size() * 4);
        // Argument 1: pixel filtering, like SDL's default scale mode.
        texture->setFilter(state.range(0) ? engine::TextureFilter::Nearest : engine::TextureFilter::Linear);
        textures.emplace_back(texture);
    }
    // Argument 2: the game's design area at this frame size (640 high, so
    // every picture is scaled by 1.125) instead of one design point a pixel.
    const engine::Size design =
        state.range(1) ? engine::Size(640.0f * kWidth / kHeight, 640) : engine::Size(kWidth, kHeight);
    // 640 / 720 = 0.889 for the game's design area, otherwise 1.
    const float toDesign = design.height / kHeight;
    engine::RefPtr<engine::Scene> scene = spriteScene(textures, toDesign);
    engine::RefPtr<engine::Texture> frame = engine::Texture::createEmpty(kWidth, kHeight);
    for (auto _ : state) {
        frame->clear({0, 0, 0, 255});
        // A renderer is made for each frame, so its setup is part of the measured time.
        engine::Renderer renderer(frame.get(), engine::Renderer::showAll(design, kWidth, kHeight));
        scene->visit(renderer, engine::AffineTransform::identity());
        benchmark::DoNotOptimize(frame->bits());
    }
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_EngineFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"nearest", "gameScale"})
    ->Unit(benchmark::kMillisecond);

// The same sprites as the game draws them: through the frame renderer at
// the game's design scale (drawn at design scale, bands on its threads),
// opaque pictures marked opaque. Argument: threads.
void BM_GameFrame(benchmark::State& state) {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    for (const Picture& p : pictures()) {
        engine::ImageData image;
        image.width = image.height = p.size;
        image.rgba.resize(p.argb.size() * 4);
        // Splits each word into bytes in the order red, green, blue, alpha: 0x80402010 becomes
        // 0x40, 0x20, 0x10, 0x80. Shifts make this independent of the machine's byte order.
        for (size_t i = 0; i < p.argb.size(); ++i) {
            const uint32_t v = p.argb[i];
            image.rgba[i * 4] = static_cast<uint8_t>(v >> 16);
            image.rgba[i * 4 + 1] = static_cast<uint8_t>(v >> 8);
            image.rgba[i * 4 + 2] = static_cast<uint8_t>(v);
            image.rgba[i * 4 + 3] = static_cast<uint8_t>(v >> 24);
        }
        textures.emplace_back(engine::Texture::createWithImage(image));
    }
    engine::Director* director = engine::Director::getInstance();
    // The frame and design sizes are set on the shared director before the first frame is drawn.
    // The design area is 1137.8 x 640, the frame's own shape.
    director->setFrameSize(kWidth, kHeight);
    director->setDesignResolutionSize(640.0f * kWidth / kHeight, 640);
    const float toDesign = 640.0f / kHeight;
    engine::RefPtr<engine::Scene> scene = spriteScene(textures, toDesign);
    engine::FrameRenderer* frames = engine::FrameRenderer::getInstance();
    frames->setThreadCount(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frames->drawFrame(*scene);
        benchmark::DoNotOptimize(frames->getDrawnPicture()->bits());
    }
    // The frame renderer is shared, so the thread count goes back to its default for whatever runs
    // next.
    frames->setThreadCount(engine::BandPool::defaultThreadCount());
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(4)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond);

// SDL's software renderer on the same pictures. Argument: fair, as the game
// draws: scaled by the game's design scale with linear filtering, opaque
// pictures copied and the others blended as premultiplied (when SDL takes
// that blend; its software renderer may only have the straight-alpha one).
void BM_SdlSoftwareFrame(benchmark::State& state) {
    const bool fair = state.range(0) != 0;
    // SDL reads this hint when a texture is created, so it must be set before the textures below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, fair ? "linear" : "nearest");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // Result = source + destination * (1 - source alpha), for colour and alpha alike. The source
    // isn't multiplied by its alpha again, since the pictures already are.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    bool straightBlend = false;
    std::vector<SDL_Texture*> textures;
    for (const Picture& p : pictures()) {
        // The surface only borrows the picture's pixels and the texture takes its own copy, so the
        // surface can be freed at once. The cast is there because SDL's parameter isn't const.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(p.argb.data()), p.size, p.size, 32, p.size * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        // Opaque pictures are copied. Those with alpha get the premultiplied blend only in the
        // fair run and only if SDL accepts it; otherwise they use the straight one, and in a fair
        // run straightBlend notes that for the label.
        if (!p.alpha) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        } else if (!fair || SDL_SetTextureBlendMode(texture, premultiplied) != 0) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            straightBlend = straightBlend || fair;
        }
        SDL_FreeSurface(surface);
        textures.push_back(texture);
    }
    const float gameScale = fair ? kHeight / 640.0f : 1.0f;
    const std::vector<SpriteSpec> specs = makeSpecs(static_cast<int>(textures.size()));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SpriteSpec& s : specs) {
            const float size = static_cast<float>(pictures()[s.picture].size) * s.scale * gameScale;
            // SDL counts y from the top, so y is turned round. An unscaled picture of 64 at (100,
            // 200) gets left 100 - 32 = 68 and top 720 - 200 - 32 = 488.
            const SDL_FRect place{s.x - size / 2, kHeight - s.y - size / 2, size, size};
            SDL_Texture* texture = textures[s.picture];
            if (s.tinted) {
                SDL_SetTextureColorMod(texture, 255, 128, 64);
            }
            SDL_RenderCopyExF(renderer, texture, nullptr, &place, s.rotation, nullptr, SDL_FLIP_NONE);
            if (s.tinted) {
                // The tint belongs to the texture, which many sprites share, so it is set back to
                // white before the next one is drawn.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
            }
        }
        // SDL may queue draw calls; the flush makes the drawing happen inside the timed loop.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target->pixels);
    }
    if (straightBlend) {
        state.SetLabel("straight-alpha blend: no premultiplied one in SDL's software renderer");
    }
    // Textures go before the renderer that owns them, and the renderer before the surface it draws
    // on.
    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_SdlSoftwareFrame)->Arg(0)->Arg(1)->ArgName("fair")->Unit(benchmark::kMillisecond);

// pixman alone: every picture composited unscaled and unturned at a whole
// pixel (copied when opaque), the least our renderer could do for this scene.
void BM_PixmanUntransformedFrame(benchmark::State& state) {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    for (const Picture& p : pictures()) {
        engine::Texture* texture = engine::Texture::createEmpty(p.size, p.size);
        std::memcpy(texture->bits(), p.argb.data(), p.argb.size() * 4);
        textures.emplace_back(texture);
    }
    const std::vector<SpriteSpec> specs = makeSpecs(static_cast<int>(textures.size()));
    engine::RefPtr<engine::Texture> frame = engine::Texture::createEmpty(kWidth, kHeight);
    for (auto _ : state) {
        frame->clear({0, 0, 0, 255});
        for (const SpriteSpec& s : specs) {
            const int size = pictures()[s.picture].size;
            // SRC overwrites the frame; OVER blends premultiplied pixels and has to read the frame
            // as well.
            const pixman_op_t op = pictures()[s.picture].alpha ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
            // Rotation, scale and tint are left out on purpose of the comparison. Positions are
            // cut to whole pixels: x = 100.7 with size 64 starts at 68. pixman clips what reaches
            // past the frame's edge.
            pixman_image_composite32(op, textures[s.picture]->pixmanImage(), nullptr, frame->pixmanImage(), 0,
                                     0, 0, 0, static_cast<int>(s.x) - size / 2,
                                     kHeight - static_cast<int>(s.y) - size / 2, size, size);
        }
        benchmark::DoNotOptimize(frame->bits());
    }
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_PixmanUntransformedFrame)->Unit(benchmark::kMillisecond);

// The ratio report finds its base by this name, so renaming the function, or filtering it out of a
// run, leaves the report without ratios. One pass copies 1280 * 720 * 4 = 3,686,400 bytes.
void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint32_t> source(static_cast<size_t>(kWidth) * kHeight, 0xff336699u);
    // The vector fills itself with zeros, so its memory has been written once before timing
    // starts.
    std::vector<uint32_t> destination(source.size());
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size() * 4);
        benchmark::DoNotOptimize(destination.data());
        // Makes the compiler treat the copied bytes as read, so the copy isn't removed.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

} // namespace

// This main is used instead of the library's because it passes in the reporter that prints the
// ratios.
QM_BENCHMARK_MAIN_WITH_RATIOS()
