/*
 * Draws each kind of node in a small headless scene or a render texture and checks single pixels,
 * sizes and log lines. Tests add nodes to the fixture's scene, step or advance the app so that
 * actions run and a frame is drawn, then read the frame. Frame pixels read through the fixture
 * count y from the bottom, while captured images are stored top row first, so the same spot has
 * different row numbers in the two.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/render/Animate.h"
#include "engine/render/AtlasLabel.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;
using pixelprobe::colorNear;
using pixelprobe::pixelAt;

namespace {

class NodeKindsTest : public RenderFixture {
protected:
    // The zero anchor puts the block's bottom-left corner at its position, so expected pixels can
    // be read off directly.
    Sprite* block(Color4B color, int w, int h) {
        Sprite* sprite =
            Sprite::createWithTexture(Texture::createWithImage(pixelprobe::solidImage(w, h, color)));
        sprite->setAnchorPoint(Vec2());
        return sprite;
    }
};

TEST_F(NodeKindsTest, ClippingShowsContentWhereStencilAlphaIsAboveZeroAndFadesWithTheNode) {
    // The list runs from the top row down, so row 3 is the bottom one and appears at the lowest y
    // of the clipped area.
    std::vector<Color4B> stencilPixels(16, kClear);
    stencilPixels[3 * 4 + 0] = {0, 0, 0, 1}; // bottom-left pixel, alpha 1/255
    stencilPixels[0 * 4 + 3] = kWhite;       // top-right
    Sprite* stencil = Sprite::createWithTexture(pixelprobe::textureFromPixels(4, 4, stencilPixels));
    stencil->setAnchorPoint(Vec2());
    ClippingNode* clipper = ClippingNode::create(stencil);
    // With a threshold of 0 even alpha 1 of 255 lets content through, while alpha 0 hides it. That
    // is why (10, 10) is green and (11, 11) stays black.
    clipper->setAlphaThreshold(0);
    clipper->setContentSize(Size(4, 4));
    clipper->setPosition(10, 10);
    clipper->addChild(block(kGreen, 4, 4));
    scene->addChild(clipper);
    app().step();
    EXPECT_EQ(at(10, 10), kGreen);
    EXPECT_EQ(at(13, 13), kGreen);
    EXPECT_EQ(at(11, 11), kBlack);
    EXPECT_EQ(at(13, 10), kBlack);

    // The fade runs on the clipping node, not on its child, so the black pixel shows that opacity
    // reaches the clipped content. Advancing 0.3 passes the end of the 0.2 second fade.
    clipper->runAction(FadeTo::create(0.2f, 0));
    app().advance(0.3f);
    EXPECT_EQ(at(13, 13), kBlack);
}

TEST_F(NodeKindsTest, LabelWrapsAndStaysInsideItsBox) {
    Label* label = Label::createWithTTF("Hello there, tailor of the town", "", 14, Size(50, 40),
                                        TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(50, 40));
    EXPECT_GE(label->getLineCount(), 3);
    RenderTexture* rt = RenderTexture::create(64, 64);
    label->setPosition(32, 32);
    rt->drawNode(label);
    const ImageData image = rt->newImage();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The 50 x 40 box is centred on (32, 32), so it covers columns 32 - 25 = 7 up to 56
            // and rows 32 - 20 = 12 up to 51.
            const bool inBox = x >= 7 && x < 57 && y >= 12 && y < 52;
            if (pixelAt(image, x, y).a > 0) {
                ++(inBox ? inside : outside);
            }
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);

    // Without a box the label takes its size from the text and does not wrap.
    Label* single = Label::createWithTTF("Wide text", "", 20);
    EXPECT_EQ(single->getLineCount(), 1);
    EXPECT_GT(single->getContentSize().width, 40);
    EXPECT_GT(single->getContentSize().height, 15);
    Label* utf8 = Label::createWithTTF("Größe €", "", 20);
    EXPECT_GT(utf8->getContentSize().width, 30);
}

// A label whose text changes draws over its old picture when nothing else
// holds it; what shows must be exactly what a new label of that text shows,
// with no trace of the old text, whether the glyphs were cached or not.
TEST_F(NodeKindsTest, AChangedLabelShowsExactlyWhatANewLabelOfItsTextShows) {
    // Gives the bytes of the label alone on a new render texture, at the same place each time, so
    // two labels can be compared whole.
    auto picture = [](Label* label) {
        RenderTexture* rt = RenderTexture::create(64, 64);
        label->setPosition(32, 32);
        rt->drawNode(label);
        return rt->newImage().rgba;
    };
    const Size box(60, 30);
    // Held by a RefPtr because draining the pool below would otherwise release the label itself.
    RefPtr<Label> changed = Label::createWithTTF("Wide WWW text", "", 13, box);
    changed->setTextColor({250, 120, 30, 200});
    AutoreleasePool::instance().drain(); // only the label holds its picture now
    changed->setString("iii 42");
    // Made after the drain, so the pool still keeps it alive when it is drawn. Box, size and
    // colour match the changed label, which leaves the history of the text as the sole difference.
    Label* fresh = Label::createWithTTF("iii 42", "", 13, box);
    fresh->setTextColor({250, 120, 30, 200});
    EXPECT_TRUE(picture(changed.get()) == picture(fresh));
}

TEST_F(NodeKindsTest, AbsurdTextSizesStayWithinALabelsLimits) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        float fontSize;
        Size box;
    };
    const Case cases[] = {
        {"huge font", 1e9f, Size()},     {"huge box", 20, Size(1e9f, 1e9f)},   {"nan font", nan, Size()},
        {"nan box", 20, Size(nan, nan)}, {"negative box", 20, Size(-50, -50)},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("Hello", "", c.fontSize, c.box);
        ASSERT_NE(label, nullptr) << c.name;
        // A NaN size fails here too, since comparing NaN with anything is false.
        EXPECT_LE(label->getContentSize().width, 4096) << c.name;
        EXPECT_LE(label->getContentSize().height, 4096) << c.name;
    }
    // There is no box to wrap in, and 20000 wide letters at size 40 would run far past the limit
    // on one line.
    Label* longLine = Label::createWithTTF(std::string(20000, 'W'), "", 40);
    EXPECT_LE(longLine->getContentSize().width, 4096);
}

TEST_F(NodeKindsTest, BadFontLogsOnceAndDrawsNothing) {
    // Made before the label, so it counts the failed font load as well as anything logged later.
    pixelprobe::LogLines log;
    const std::string broken = writeText("broken.ttf", "not a font");
    Label* label = Label::createWithTTF("text", broken, 20);
    ASSERT_NE(label, nullptr);
    // New text makes the label need its font again; the count of one below shows that the failure
    // is not reported a second time.
    label->setString("more text");
    label->setPosition(32, 32);
    scene->addChild(label);
    app().step();
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(at(32, 32), kBlack);
}

TEST_F(NodeKindsTest, AtlasLabelDrawsDigitCellsOfTheStrip) {
    // Cells '0'..'3', 2x2 each, in one row.
    std::vector<Color4B> pixels;
    const Color4B cells[] = {kRed, kGreen, kBlue, kWhite};
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 8; ++x) {
            // Cells are two pixels wide, so columns 0 and 1 are red, 2 and 3 green, and so on.
            // Both rows are alike, which makes the picture the same either way up.
            pixels.push_back(cells[x / 2]);
        }
    }
    const std::string file = writePicture("digits.png", picture(8, 2, pixels));
    // A character's cell is its distance from '0': "31" shows cell 3, white, then cell 1, green.
    // Two cells of 2 x 2 give a size of 4 x 2.
    AtlasLabel* label = AtlasLabel::create("31", file, 2, 2, '0');
    EXPECT_EQ(label->getContentSize(), Size(4, 2));
    label->setAnchorPoint(Vec2());
    scene->addChild(label);
    app().step();
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(1, 1), kWhite);
    EXPECT_EQ(at(2, 0), kGreen);
    EXPECT_EQ(at(4, 0), kBlack);
    // '9' would be cell 9 in a strip of 4, so nothing is drawn and the old digits disappear as
    // well.
    label->setString("9");
    app().step();
    EXPECT_EQ(at(0, 0), kBlack);
}

TEST_F(NodeKindsTest, AnimateShowsEachFrameInTurnAndTheCacheFindsItByName) {
    Texture* red = Texture::createWithImage(pixelprobe::solidImage(2, 2, kRed));
    Texture* green = Texture::createWithImage(pixelprobe::solidImage(2, 2, kGreen));
    Animation* animation = Animation::createWithSpriteFrames(
        {SpriteFrame::create(red, Rect(0, 0, 2, 2)), SpriteFrame::create(green, Rect(0, 0, 2, 2))}, 0.1f);
    // Two frames of 0.1 seconds each.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    AnimationCache::getInstance()->addAnimation(animation, "blink");
    {
        // Kept in its own block so that it counts the one line for the missing name and nothing
        // after it.
        pixelprobe::LogLines log;
        EXPECT_EQ(AnimationCache::getInstance()->getAnimation("missing"), nullptr);
        EXPECT_EQ(log.count(), 1u);
    }
    // Starts without a picture, so the colours seen below come from the animation's frames.
    Sprite* sprite = Sprite::create();
    sprite->setAnchorPoint(Vec2());
    scene->addChild(sprite);
    sprite->runAction(
        RepeatForever::create(Animate::create(AnimationCache::getInstance()->getAnimation("blink"))));
    app().step();
    EXPECT_EQ(at(0, 0), kRed);
    app().advance(0.1f);
    EXPECT_EQ(at(0, 0), kGreen);
    // The animation ends after 0.2 seconds, so the repeat brings back the first frame.
    app().advance(0.1f);
    EXPECT_EQ(at(0, 0), kRed);
}

TEST_F(NodeKindsTest, FadeTransitionDrawsTheOldSceneThenTheNewUnderTheFadeColour) {
    LayerColor* red = LayerColor::create(Color4B{255, 0, 0, 255}, 64, 64);
    scene->addChild(red);
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B{0, 0, 255, 255}, 64, 64));
    // The fade takes one second: the old scene goes to white in the first half and the new one
    // comes out of white in the second.
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next, Color3B::white()));
    app().step();
    EXPECT_GT(at(5, 5).r, 200);
    EXPECT_LT(at(5, 5).b, 60);
    app().advance(0.5f);
    // The middle of the fade shows almost pure white; the tolerance allows for the time of the
    // step before.
    EXPECT_TRUE(colorNear(at(5, 5), kWhite, 20));
    app().advance(0.4f);
    EXPECT_GT(at(5, 5).b, 200);
    // At about 0.9 seconds an even fade leaves white a share of about 0.2, which puts red near 51,
    // under the limit of 60.
    EXPECT_LT(at(5, 5).r, 60);
    app().advance(0.2f);
    // The transition is over by now, so the new scene's colour must be exact, without a rest of
    // white.
    EXPECT_EQ(at(5, 5), kBlue);
}

TEST_F(NodeKindsTest, FrameIsCapturedToPng) {
    LayerColor* layer = LayerColor::create(Color4B{0, 255, 0, 255}, 8, 8);
    scene->addChild(layer);
    app().step();
    const std::string path = app().dataFolder() + "frame.png";
    ASSERT_TRUE(pixelprobe::saveFrame(path));
    const ImageData back = loadPngFile(path);
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 64);
    // The layer covers the bottom-left 8 x 8 pixels, which are rows 56 to 63 in the saved picture.
    // The next two checks read just right of it and just above it.
    EXPECT_EQ(pixelAt(back, 0, 63), kGreen);
    EXPECT_EQ(pixelAt(back, 8, 63), kBlack);
    EXPECT_EQ(pixelAt(back, 0, 55), kBlack);
}

TEST_F(NodeKindsTest, DefaultAnchorsPerNodeKind) {
    // Some nodes get a missing frame name or no texture on purpose: creation must still give a
    // node, with its kind's usual anchor.
    const struct {
        const char* kind;
        Node* node;
        Vec2 anchor;
    } cases[] = {
        {"sprite", Sprite::create(), {0.5f, 0.5f}},
        {"nine-slice", NineSliceSprite::createWithSpriteFrameName("none.png", Rect()), {0.5f, 0.5f}},
        {"label", Label::create(), {0.5f, 0.5f}},
        {"atlas label", AtlasLabel::create("1", "", 1, 1, '0'), {0.5f, 0.5f}},
        {"render texture", RenderTexture::create(2, 2), {0.5f, 0.5f}},
        {"particles", ParticleSystem::createWithTotalParticles(1), {0.5f, 0.5f}},
        {"clipping", ClippingNode::create(), {0, 0}},
        {"particle batch", ParticleBatchNode::createWithTexture(nullptr), {0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.kind;
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor) << c.kind;
    }
}

TEST_F(NodeKindsTest, LabelAlignsEachLineInsideItsBox) {
    const struct {
        TextHAlignment alignment;
        int minColumn; // first column with ink, at least
        int maxColumn; // last column with ink, at most
    } cases[] = {{TextHAlignment::Left, 0, 30}, {TextHAlignment::Right, 30, 59}};
    for (const auto& c : cases) {
        // The box is as large as the render texture and the anchor is zero, so image columns are
        // box columns.
        Label* label = Label::createWithTTF("ab", "", 16, Size(60, 20), c.alignment, TextVAlignment::Top);
        label->setAnchorPoint(Vec2());
        RenderTexture* rt = RenderTexture::create(60, 20);
        rt->drawNode(label);
        const ImageData image = rt->newImage();
        // Both start beyond the opposite end, so any ink narrows them. If nothing is drawn, last
        // stays -1 and the assertion below stops the test.
        int first = 60, last = -1;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (pixelAt(image, x, y).a > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        ASSERT_GE(last, 0);
        EXPECT_GE(first, c.minColumn);
        EXPECT_LE(last, c.maxColumn);
    }
}

class ShowAllTest : public RenderFixture {
protected:
    testsupport::HeadlessApp::Options options() const override {
        testsupport::HeadlessApp::Options o;
        // A square design area in a frame twice as wide fits at scale 1, which leaves (64 - 32) /
        // 2 = 16 columns for the bar on each side.
        o.frameSize = Size(64, 32);
        o.designSize = Size(32, 32);
        return o;
    }
};

TEST_F(ShowAllTest, DesignAreaIsCentredBetweenBarsAndTouchesMapThroughThem) {
    scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}, 32, 32));
    app().step();
    // Columns 15 and 48 are the bar pixels next to the design area, 16 and 47 its own first and
    // last columns.
    EXPECT_EQ(pixelprobe::framePixel(15, 10), kBlack);
    EXPECT_EQ(pixelprobe::framePixel(16, 10), kRed);
    EXPECT_EQ(pixelprobe::framePixel(47, 10), kRed);
    EXPECT_EQ(pixelprobe::framePixel(48, 10), kBlack);
    EXPECT_EQ(pixelprobe::designPixel(Vec2(0.5f, 0.5f)), kRed);
    // Frame points count y from the top, so (16, 32) is the bottom edge just after the left bar,
    // which is the design origin.
    EXPECT_EQ(Director::getInstance()->convertFramePointToDesign(Vec2(16, 32)), Vec2(0, 0));
}

} // namespace
