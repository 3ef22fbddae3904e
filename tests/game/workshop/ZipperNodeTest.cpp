/*
 * Builds ZipperNodes from entries of ZIPPER_STYLES and checks them in two ways: first the node
 * tree, then the drawn pixels. The tree is a zipper of zero size holding one tape sprite, which in
 * turn holds the lower and the upper picture at its top end. The first test reads positions and
 * texture rectangles without stepping a frame, while the second steps one frame and compares the
 * screen with the source images.
 */
#include <gtest/gtest.h>

#include "GarmentFixture.h"
#include "Workshop/RepeatSprite.h"
#include "Workshop/ZipperNode.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using pixelprobe::pixelAt;

namespace {

class ZipperNodeTest : public GarmentFixture {
protected:
    // The zipper gets its data before it joins the scene, so it is complete when the first frame
    // is drawn.
    ZipperNode* showZipper(int style, int length, Vec2 position) {
        ZipperNode* zipper = engine::createObject<ZipperNode>();
        zipper->setZipperData(ZIPPER_STYLES[style], length);
        zipper->setPosition(position);
        scene->addChild(zipper);
        return zipper;
    }
    // A picture pixel as drawn over the black frame.
    static Color4B overBlack(Color4B premultiplied) {
        // Colour channels that are already multiplied by alpha need no more scaling: black adds
        // nothing to them, and the result is opaque.
        return {premultiplied.r, premultiplied.g, premultiplied.b, 255};
    }
};

TEST_F(ZipperNodeTest, TheTapeRisesFromThePositionWithBothPicturesOnItsTop) {
    for (int style = 0; style < 3; ++style) {
        const Size tapeImage = engine::Sprite::create(ZIPPER_STYLES[style].tapeImage)->getContentSize();
        // The lengths take in an empty tape, one shorter than 32 rows, one of exactly 32 and two
        // that need the image more than once.
        for (int length : {0, 20, 32, 75, 300}) {
            ZipperNode* zipper = showZipper(style, length, {100, 100});
            EXPECT_EQ(zipper->getAnchorPoint(), Vec2(0, 0));
            EXPECT_EQ(zipper->getContentSize(), Size(0, 0));
            // A wrong count ends the test here, before child 0 is read.
            ASSERT_EQ(zipper->getChildrenCount(), 1u) << "style " << style;
            const engine::Node* tape = zipper->getChildren()[0];
            EXPECT_EQ(tape->getContentSize(), Size(tapeImage.width, length)) << "style " << style;
            EXPECT_EQ(tape->getAnchorPoint(), Vec2(0.5f, 0));
            EXPECT_EQ(tape->getPosition(), Vec2(0, 0));
            // Cut from the image's origin: a short tape shows the image's first rows.
            EXPECT_EQ(dynamic_cast<const engine::Sprite*>(tape)->getTextureRect(),
                      engine::Rect(0, 0, tapeImage.width, length));
            ASSERT_EQ(tape->getChildrenCount(), 2u);
            const auto* lower = dynamic_cast<const engine::Sprite*>(tape->getChildren()[0]);
            const auto* upper = dynamic_cast<const engine::Sprite*>(tape->getChildren()[1]);
            // A child that is not a Sprite gives null from the cast, so the test stops before
            // either pointer is used.
            ASSERT_TRUE(lower && upper);
            EXPECT_EQ(lower->getContentSize(),
                      engine::Sprite::create(ZIPPER_STYLES[style].lowerImage)->getContentSize());
            EXPECT_EQ(upper->getContentSize(),
                      engine::Sprite::create(ZIPPER_STYLES[style].upperImage)->getContentSize());
            for (const engine::Node* top : {lower, upper}) {
                // Half the image's width is the tape's middle in its own space, and the tape's
                // anchor of 0.5 puts that middle at the zipper's x. With length 75 both pictures
                // end up at (100, 175) in the world.
                EXPECT_EQ(top->getPosition(), Vec2(tapeImage.width / 2, length)) << "style " << style;
                // Length 0: both pictures sit at the zipper's own position.
                EXPECT_EQ(top->convertToWorldSpace(top->getAnchorPointInPoints()), Vec2(100, 100 + length));
            }
            // Each zipper leaves the scene before the next is added, so they don't pile up at the
            // same position.
            zipper->removeFromParent();
        }
    }
}

TEST_F(ZipperNodeTest, TheTapeRepeatsUpToTheLengthUnderTheUpperPicture) {
    const _ZippderData& style = ZIPPER_STYLES[0];
    const engine::ImageData tape = picture(style.tapeImage);
    const engine::ImageData upper = picture(style.upperImage);
    // The row formula below relies on this height of 32.
    ASSERT_EQ(tape.height, 32);
    showZipper(0, 100, {200, 100});
    app().step();

    // Design row y above the foot shows tape row (length - 1 - y) mod 32, counted from the image's top.
    for (int y = 0; y < 60; ++y) {
        // The foot, y = 0, shows row 99 mod 32 = 3. Row 0 comes at y = 3, and y = 4 starts the
        // next copy with row 31.
        const int row = (100 - 1 - y) % 32;
        EXPECT_EQ(pixelprobe::designPixel({200.5f, 100.5f + y}), overBlack(pixelAt(tape, 16, row)))
            << "height " << y;
    }
    // At the top of the tape the upper picture covers the lower one.
    const Color4B upperCentre = pixelAt(upper, upper.width / 2, upper.height / 2);
    // Only an opaque pixel can be compared without blending, and only an opaque one proves that
    // the lower picture is hidden.
    ASSERT_EQ(upperCentre.a, 255);
    EXPECT_EQ(pixelprobe::designPixel({200.5f, 199.5f}), upperCentre);
}

} // namespace
