/*
 * Checks a node that shows one sprite only where a second one, its stencil, is not fully clear.
 * The first test looks at how the node arranges the two sprites, the next two draw it and compare
 * the frame pixel by pixel with the source pictures, and the last covers creation with a sprite
 * left out. Picture rows are counted from the top and design rows from the bottom, so the expected
 * pixels are worked out from the node's lower-left corner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GarmentFixture.h"
#include "Workshop/ClipperNode.h"

using engine::Color4B;
using engine::Vec2;
using pixelprobe::pixelAt;

namespace {

// What the frame holds where nothing was drawn, so it stands for a pixel that was cut away.
constexpr Color4B kBlack{0, 0, 0, 255};
const char* const kFabric = "imgs/material/big/material_big_6.png";

using ClipperNodeTest = GarmentFixture;

TEST_F(ClipperNodeTest, ContentAndStencilShareTheLowerLeftCornerOfACentredNode) {
    engine::Sprite* content = engine::Sprite::create(kFabric);
    engine::Sprite* stencil = engine::Sprite::create("imgs/line/c1/chip_piece_2.png");
    // Sets the opposite filter first; the check for linear filtering below then shows that
    // creating the node changes it.
    content->getTexture()->setAliasTexParameters();
    ClipperNode* clipper = ClipperNode::create(content, stencil);
    ASSERT_NE(clipper, nullptr);
    EXPECT_EQ(clipper->getContentSize(), content->getContentSize());
    EXPECT_EQ(clipper->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(clipper->getStencil(), stencil);
    EXPECT_EQ(content->getParent(), clipper);
    // With both anchors and positions at zero the two pictures line up corner to corner, although
    // the node itself is centred on its position.
    for (const engine::Sprite* sprite : {content, stencil}) {
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
        EXPECT_EQ(sprite->getTexture()->getFilter(), engine::TextureFilter::Linear);
    }
    EXPECT_EQ(clipper->getAlphaThreshold(), 0);
}

TEST_F(ClipperNodeTest, TheFabricShowsOnlyInsideTheCutPiece) {
    const engine::ImageData fabric = picture(kFabric);
    const engine::ImageData piece = picture("imgs/line/c1/chip_piece_2.png");
    // Equal sizes let one (x, y) address the same spot in both pictures.
    ASSERT_EQ(fabric.width, piece.width);
    ASSERT_EQ(fabric.height, piece.height);
    ClipperNode* clipper = ClipperNode::create(engine::Sprite::create(kFabric),
                                               engine::Sprite::create("imgs/line/c1/chip_piece_2.png"));
    ASSERT_NE(clipper, nullptr);
    clipper->setPosition(480, 320);
    scene->addChild(clipper);
    app().step();

    // The 512 x 512 node's lower-left corner at (224, 64): frame column 224, row 640 - 64 - 512.
    int wrong = 0;
    int shown = 0;
    for (int y = 0; y < piece.height; ++y) {
        for (int x = 0; x < piece.width; ++x) {
            // Even the faintest stencil pixel counts as inside, in line with an alpha threshold of
            // 0.
            const bool inPiece = pixelAt(piece, x, y).a > 0;
            shown += inPiece;
            const Color4B expected = inPiece ? pixelAt(fabric, x, y) : kBlack;
            // The counter is raised only for a pixel that differs, and only the first three are
            // described, so a broken picture does not flood the log.
            if (pixelprobe::framePixel(224 + x, 64 + y) != expected && wrong++ < 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                              << pixelprobe::framePixel(224 + x, 64 + y) << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // An empty piece would give an all-black frame and pass the comparison, so a fair number of
    // visible pixels is asked for too.
    EXPECT_GT(shown, 1000) << "the piece covers part of the canvas";
}

TEST_F(ClipperNodeTest, AStencilPixelOfAlphaOneLetsTheFabricThrough) {
    // 4 x 2, rows from the top: the top row alpha 1/255, the bottom row clear.
    std::vector<Color4B> pixels(8, Color4B{0, 0, 0, 0});
    // The first four entries are the top row; the other four stay clear.
    for (int x = 0; x < 4; ++x) {
        pixels[x] = {0, 0, 0, 1};
    }
    engine::Sprite* stencil = engine::Sprite::createWithTexture(pixelprobe::textureFromPixels(4, 2, pixels));
    ClipperNode* clipper = ClipperNode::create(engine::Sprite::create(kFabric), stencil);
    ASSERT_NE(clipper, nullptr);
    clipper->setPosition(480, 320);
    scene->addChild(clipper);
    app().step();

    const engine::ImageData fabric = picture(kFabric);
    // Design rows 64 (clear) and 65 (alpha 1) are the fabric's two bottom rows.
    for (int x = 0; x < 4; ++x) {
        // The half added to each coordinate aims at the middle of a pixel. Design row 65 is one
        // above the node's bottom row at 64, so in the 512-row picture it is row 512 - 1 - 1 =
        // 510.
        EXPECT_EQ(pixelprobe::designPixel({224.5f + x, 65.5f}), pixelAt(fabric, x, 510)) << "column " << x;
        EXPECT_EQ(pixelprobe::designPixel({224.5f + x, 64.5f}), kBlack) << "column " << x;
    }
    // Column 228 is 224 + 4, the first one past the stencil: the fabric there is cut away even
    // though the stencil has no pixel to say so.
    EXPECT_EQ(pixelprobe::designPixel({228.5f, 65.5f}), kBlack) << "beside the stencil";
}

TEST_F(ClipperNodeTest, BothSpritesAreNeeded) {
    pixelprobe::LogLines log;
    // Each refused call gives null and logs one line, which makes two in all.
    EXPECT_EQ(ClipperNode::create(nullptr, engine::Sprite::create(kFabric)), nullptr);
    EXPECT_EQ(ClipperNode::create(engine::Sprite::create(kFabric), nullptr), nullptr);
    EXPECT_EQ(log.count(), 2u);
}

} // namespace
