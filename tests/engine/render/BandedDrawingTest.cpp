/*
 * Checks that splitting a frame's drawing among threads does not change a single byte of it. One
 * crowded scene is built, drawn with one thread and captured as the reference, then drawn again
 * with 2, 3 and 8 threads and compared. The scene does not change between steps, so the thread
 * count is the one thing that differs. The suite repeats this for several pairs of frame and
 * design size.
 */
#include <random>

#include <gtest/gtest.h>

#include "engine/render/BandPool.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/PixelProbe.h"

namespace {

using namespace engine;

// A soft round picture: colour ramps and alpha falling off to the edge.
Texture* softPicture(int w, int h) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the picture
            // symmetric.
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            // Alpha is full up to a distance of 0.075 from the centre, since (0.5 - 0.075) * 600 =
            // 255, and reaches zero at 0.5. The colours below are scaled by it, which makes them
            // premultiplied.
            const int a = std::clamp(static_cast<int>((0.5f - std::sqrt(dx * dx + dy * dy)) * 600), 0, 255);
            pixels.push_back({static_cast<uint8_t>(x * 255 / w * a / 255),
                              static_cast<uint8_t>(y * 255 / h * a / 255), static_cast<uint8_t>(90 * a / 255),
                              static_cast<uint8_t>(a)});
        }
    }
    return pixelprobe::textureFromPixels(w, h, pixels);
}

Texture* opaquePicture(int w, int h) {
    std::vector<Color4B> pixels;
    for (int i = 0; i < w * h; ++i) {
        // The casts wrap at 256, for example 7 * 37 = 259 becomes 3, so neighbouring pixels differ
        // sharply and a shift by one pixel shows.
        pixels.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), 200, 255});
    }
    return pixelprobe::textureFromPixels(w, h, pixels);
}

// Every way a picture can be drawn: scaled, turned, mirrored, tinted, faded,
// repeated, filtered either way, with each kind of blend, clipped (nested
// too) and under turned fills, scattered so they cross many band edges.
void fill(Scene& scene, Size area) {
    // The fixed seed repeats the number sequence from run to run. Which coordinate draws first in
    // setPosition is up to the compiler, but that does no harm, as one built scene serves all
    // thread counts.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, area.width), y(0, area.height), unit(0, 1);
    const RefPtr<Texture> soft = softPicture(37, 29);
    const RefPtr<Texture> opaque = opaquePicture(23, 31);
    const RefPtr<Texture> pixelated = softPicture(9, 9);
    pixelated->setAliasTexParameters();
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(),
                                BlendFunc::additive(),
                                {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
                                {BlendFactor::DstAlpha, BlendFactor::Zero},
                                {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}};
    // The choices follow the index with different divisors. Over 60 sprites each combination of
    // texture (3), rotation case (4) and blend (5) comes up once, because 3 * 4 * 5 = 60 and the
    // divisors share no factor.
    auto scatter = [&](Node& parent, int count) {
        for (int i = 0; i < count; ++i) {
            Texture* texture = i % 3 == 0 ? opaque.get() : i % 3 == 1 ? soft.get() : pixelated.get();
            // This rectangle runs from -5 to 55 across and from 3 to 43 down, past the edges of
            // all three textures.
            Sprite* sprite = i % 7 == 0 ? Sprite::createWithTexture(texture, Rect(-5, 3, 60, 40))
                                        : Sprite::createWithTexture(texture);
            sprite->setPosition(x(random), y(random));
            sprite->setRotation(i % 4 == 0 ? unit(random) * 360 : i % 4 == 1 ? 90.0f : 0.0f);
            sprite->setScale(i % 5 == 0 ? 1 : 0.4f + unit(random) * 2.2f, i % 6 == 0 ? -1.3f : 1.1f);
            if (i % 3 == 1) {
                sprite->setColor(Color3B{255, 140, 60});
            }
            if (i % 4 == 2) {
                // The index stays below 60, so the opacity stays below 120 and fits the byte.
                sprite->setOpacity(static_cast<uint8_t>(60 + i));
            }
            sprite->setBlendFunc(blends[i % 5]);
            parent.addChild(sprite);
        }
    };
    scatter(scene, 60);
    LayerColor* turnedFill = LayerColor::create(Color4B{40, 200, 90, 160}, area.width / 3, area.height / 4);
    turnedFill->setIgnoreAnchorPointForPosition(false);
    turnedFill->setPosition(area.width / 2, area.height / 2);
    turnedFill->setRotation(23);
    scene.addChild(turnedFill);
    Sprite* stencil = Sprite::createWithTexture(soft.get());
    stencil->setScale(4.5f, 3.1f);
    stencil->setRotation(31);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(area.width * 0.4f, area.height * 0.55f);
    clip->setAlphaThreshold(0.3f);
    scatter(*clip, 20);
    Sprite* innerStencil = Sprite::createWithTexture(opaque.get());
    innerStencil->setScale(2.5f);
    ClippingNode* inner = ClippingNode::create(innerStencil);
    // These sprites are cut by both stencils, as the inner node is itself a child of the outer
    // one.
    scatter(*inner, 8);
    clip->addChild(inner);
    scene.addChild(clip);
}

// A frame size with the design size shown in it; an empty design size leaves that option at its
// empty value.
struct Frames {
    const char* name;
    Size frame;
    Size design;
};

class BandedDrawing : public testsupport::EngineTest, public testing::WithParamInterface<Frames> {
protected:
    testsupport::HeadlessApp::Options options() const override {
        testsupport::HeadlessApp::Options o;
        o.frameSize = GetParam().frame;
        o.designSize = GetParam().design;
        return o;
    }
    void TearDown() override {
        // The renderer is shared, so the thread count is put back for later tests, before the base
        // class takes the app down.
        FrameRenderer::getInstance()->setThreadCount(BandPool::defaultThreadCount());
        EngineTest::TearDown();
    }
};

TEST_P(BandedDrawing, GivesTheSameBytesForAnyThreadCount) {
    pixelprobe::installFrameRenderer();
    Scene* scene = Scene::create();
    fill(*scene, Director::getInstance()->getWinSize());
    app().runScene(scene);
    FrameRenderer* frames = FrameRenderer::getInstance();
    // One thread means no splitting among workers, which makes this frame the reference.
    frames->setThreadCount(1);
    app().step();
    const ImageData alone = pixelprobe::captureFrame();
    // Two failed captures would compare equal, so an empty reference stops the test.
    ASSERT_FALSE(alone.empty());
    for (int threads : {2, 3, 8}) {
        frames->setThreadCount(threads);
        // The new count takes effect in a newly drawn frame, so a step has to come between setting
        // it and capturing.
        app().step();
        EXPECT_TRUE(pixelprobe::captureFrame().rgba == alone.rgba) << threads << " threads";
    }
}

// Odd frame sizes do not divide evenly among threads. The design area is larger than the frame in
// the second case and smaller in the third, so drawing is scaled both ways.
INSTANTIATE_TEST_SUITE_P(Frames, BandedDrawing,
                         testing::Values(Frames{"OnePointAPixel", {203, 157}, {}},
                                         Frames{"ScaledDown", {203, 157}, {300, 200}},
                                         Frames{"DrawnAtDesignScale", {397, 211}, {256, 160}}),
                         [](const testing::TestParamInfo<Frames>& info) { return info.param.name; });

} // namespace
