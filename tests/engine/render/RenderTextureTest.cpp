/*
 * Draws sprites into off-screen render textures and compares the pixels read back, then covers
 * showing such a texture in the scene and saving it to a file. Drawing uses y up from the bottom,
 * while images read back have their top row first, so expected rows are flipped. Saving has two
 * stages: the file is written in the background, and the callback waits for a later frame on the
 * main thread. Tests therefore wait for pending saves first and step a frame after that.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using pixelprobe::colorNear;
using pixelprobe::pixelAt;

namespace {

class RenderTextureTest : public RenderFixture {
protected:
    void TearDown() override {
        // Pending saves must finish before the base class takes the engine down around them.
        RenderTexture::waitForPendingSaves();
        RenderFixture::TearDown();
    }
    // A sprite of one colour whose lower-left corner is at (x, y).
    Sprite* block(Color4B color, int w, int h, float x, float y) {
        Sprite* sprite =
            Sprite::createWithTexture(Texture::createWithImage(pixelprobe::solidImage(w, h, color)));
        // A zero anchor makes the position mean the lower-left corner, so the tests can name
        // pixels directly.
        sprite->setAnchorPoint(Vec2());
        sprite->setPosition(x, y);
        return sprite;
    }
};

// In a texture 6 high, y = 0 is image row 5. The blue 2x2 block at (2, 1) covers x 2 to 3 and y 1
// to 2, which is rows 4 and 3, so (2, 2) and (4, 4) lie just outside it.
TEST_F(RenderTextureTest, FreshTextureIsTransparentAndReadsBackTopRowFirst) {
    RenderTexture* rt = RenderTexture::create(8, 6);
    ASSERT_NE(rt, nullptr);
    const ImageData fresh = rt->newImage();
    ASSERT_EQ(fresh.width, 8);
    ASSERT_EQ(fresh.height, 6);
    EXPECT_TRUE(std::all_of(fresh.rgba.begin(), fresh.rgba.end(), [](uint8_t v) { return v == 0; }));

    rt->begin();
    rt->drawNode(block(kRed, 1, 1, 0, 0));   // bottom-left
    rt->drawNode(block(kGreen, 1, 1, 7, 5)); // top-right
    rt->drawNode(block(kBlue, 2, 2, 2, 1));  // detached: placed in texture pixels
    rt->end();
    const ImageData image = rt->newImage();
    EXPECT_EQ(pixelAt(image, 0, 5), kRed);
    EXPECT_EQ(pixelAt(image, 7, 0), kGreen);
    EXPECT_EQ(pixelAt(image, 2, 4), kBlue);
    EXPECT_EQ(pixelAt(image, 3, 3), kBlue);
    EXPECT_EQ(pixelAt(image, 2, 2), kClear);
    EXPECT_EQ(pixelAt(image, 4, 4), kClear);
    EXPECT_EQ(pixelAt(image, 0, 0), kClear);
}

TEST_F(RenderTextureTest, BeginWithoutClearDrawsOverTheLastPictureAndClearEmptiesIt) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->begin();
    rt->drawNode(block(kRed, 4, 4, 0, 0));
    rt->end();
    rt->begin();
    // Green covers x 0 and 1 alone, so column 3 shows whether the red of the first pass survived.
    rt->drawNode(block(kGreen, 2, 4, 0, 0));
    rt->end();
    EXPECT_EQ(pixelAt(rt->newImage(), 0, 0), kGreen);
    EXPECT_EQ(pixelAt(rt->newImage(), 3, 0), kRed);
    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    EXPECT_EQ(pixelAt(rt->newImage(), 3, 0), kClear);
}

// The world position is (2 + 1, 1 + 1) = (3, 2), which is row 4 - 1 - 2 = 1. Using the child's own
// (1, 1) would put red at row 2 of column 1, the pixel checked to be clear.
TEST_F(RenderTextureTest, NodeInTheSceneIsDrawnWhereItIsInTheWorld) {
    Node* parent = Node::create();
    parent->setPosition(2, 1);
    scene->addChild(parent);
    Sprite* child = block(kRed, 1, 1, 1, 1);
    parent->addChild(child);
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->drawNode(child); // outside begin/end: one pass of its own
    EXPECT_EQ(pixelAt(rt->newImage(), 3, 1), kRed);
    EXPECT_EQ(pixelAt(rt->newImage(), 1, 2), kClear);
}

// A 4x2 picture centred on (20, 20) covers x 18 to 21 and y 19 to 20. Columns 17 and 22 are its
// first neighbours and show the black frame.
TEST_F(RenderTextureTest, DisplaySpriteIsCentredOnTheNodePosition) {
    RenderTexture* rt = RenderTexture::create(4, 2);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    rt->setPosition(20, 20);
    scene->addChild(rt);
    app().step();
    EXPECT_EQ(at(18, 19), kRed);
    EXPECT_EQ(at(21, 20), kRed);
    EXPECT_EQ(at(22, 20), kBlack);
    EXPECT_EQ(at(17, 20), kBlack);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(4, 2));
}

TEST_F(RenderTextureTest, ZeroSizeFailsWithOneLogLine) {
    // One zero side is enough to fail, and negative sizes fail in the same way.
    for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-1, -1}}) {
        pixelprobe::LogLines log;
        EXPECT_EQ(RenderTexture::create(w, h), nullptr);
        EXPECT_EQ(log.count(), 1u);
    }
}

TEST_F(RenderTextureTest, SavesJpegWithoutAlphaLaterAndCallsBackOnceOnTheMainThread) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    int calls = 0;
    bool success = false;
    std::string written;
    // The callback writes to locals by reference, so it has to run before this test returns.
    ASSERT_TRUE(rt->saveToFile("photos/shot.jpg", ImageFormat::Jpeg,
                               [&](RenderTexture* who, bool ok, const std::string& path) {
                                   EXPECT_EQ(who, rt);
                                   ++calls;
                                   success = ok;
                                   written = path;
                               }));
    EXPECT_EQ(calls, 0);
    RenderTexture::waitForPendingSaves();
    EXPECT_EQ(calls, 0); // only on the main thread's next frame
    app().step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    EXPECT_EQ(written, FileUtils::getInstance()->getWritablePath() + "photos/shot.jpg");
    const ImageData back = loadJpegFile(written);
    ASSERT_EQ(back.width, 8);
    // JPEG is lossy, so the blue may come back a few steps off.
    EXPECT_TRUE(colorNear(pixelAt(back, 4, 4), kBlue, 4));
    // Further frames show that the callback is not repeated.
    app().step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RenderTextureTest, RefusesEmptyAndEscapingPaths) {
    // The texture never joins a scene, so this reference holds it across the frames stepped below.
    RefPtr<RenderTexture> rt = RenderTexture::create(2, 2);
    const std::string inside = FileUtils::getInstance()->getWritablePath() + "inside.jpg";
    // Paths are judged by where they end: "a/../../x.jpg" goes down one folder and up two, so it
    // leaves the writable folder. An absolute path is accepted if it lies inside that folder.
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {{"", false},           {"../x.jpg", false}, {"a/../../x.jpg", false},
                 {"/tmp/x.jpg", false}, {inside, true},      {"sub/dir/x.jpg", true}};
    for (const auto& c : cases) {
        int calls = 0;
        // Starts as the opposite of the expected result, so a callback that never ran cannot pass.
        bool success = !c.accepted;
        const bool started =
            rt->saveToFile(c.name, ImageFormat::Jpeg, [&](RenderTexture*, bool ok, const std::string&) {
                ++calls;
                success = ok;
            });
        EXPECT_EQ(started, c.accepted) << c.name;
        RenderTexture::waitForPendingSaves();
        app().step();
        // A refused path still gets its callback, once and with false, although saveToFile has
        // already returned false.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(success, c.accepted) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(FileUtils::getInstance()->getWritablePath() + "../x.jpg"));
}

} // namespace
