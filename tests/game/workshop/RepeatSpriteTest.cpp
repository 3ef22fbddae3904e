/*
 * Checks a sprite that repeats a small picture along one direction, first by its geometry and then
 * by its pixels. The geometry tests lay the game's own line picture between two points and read
 * back size, position and rotation. The pixel test writes a four-colour picture, draws the sprite
 * alone into a texture and compares each pixel with the colour its place in the pattern calls for.
 * The drawing helper moves the anchor to the corner, so pixel positions can be counted from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GarmentFixture.h"
#include "Workshop/RepeatSprite.h"
#include "engine/render/RenderTexture.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using pixelprobe::pixelAt;

namespace {

constexpr Color4B kClear{0, 0, 0, 0};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
const char* const kDash = "imgs/line/ui_shuzi/xian.png";

class RepeatSpriteTest : public GarmentFixture {
protected:
    // A picture of four coloured pixels in a row (or a column), written to the data folder.
    std::string stripe(bool vertical) {
        engine::ImageData image = pixelprobe::solidImage(vertical ? 1 : 4, vertical ? 4 : 1, kClear);
        const Color4B colours[] = {kRed, kGreen, kBlue, kWhite};
        for (int i = 0; i < 4; ++i) {
            // Copies r, g, b and a as four bytes in a row, so it relies on the colour's fields
            // lying in that order. Pixel i starts at byte i * 4: the blue one, i = 2, fills bytes
            // 8 to 11.
            std::copy_n(&colours[i].r, 4, &image.rgba[i * 4]);
        }
        const std::string path = app().dataFolder() + (vertical ? "column.png" : "row.png");
        engine::savePngFile(path, image);
        return path;
    }
    // The sprite drawn alone into a texture, from its lower-left corner.
    static engine::ImageData drawn(RepeatSprite* sprite, int width, int height) {
        engine::RenderTexture* target = engine::RenderTexture::create(width, height);
        // A horizontal sprite starts with its anchor at half its height, which would put part of a
        // row below the texture's edge.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(0, 0);
        target->drawNode(sprite);
        return target->newImage();
    }
};

TEST_F(RepeatSpriteTest, StartsAtItsLeftEdgeWithAWrappingUnsmoothedPicture) {
    RepeatSprite* line = RepeatSprite::create(kDash, REPEAT_DIRECTION_HORIZONTAL);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_TRUE(line->getTexture()->isRepeat());
    EXPECT_EQ(line->getTexture()->getFilter(), engine::TextureFilter::Nearest);

    // Watches the log from before the failing load, which must give null and exactly one line.
    pixelprobe::LogLines log;
    EXPECT_EQ(RepeatSprite::create("imgs/line/no_such_line.png", REPEAT_DIRECTION_HORIZONTAL), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(RepeatSpriteTest, PlacingLaysTheLengthAndTurnsFromBeginToEnd) {
    const Size image = engine::Sprite::create(kDash)->getContentSize();
    // Rotations are in degrees and grow clockwise, so a line going up has -90. The sloping case 3
    // right and 4 down has length 5 and turns by atan(4/3), about 53.13. From (0, 0) to (30, 30)
    // the length is the root of 1800, about 42.43.
    const struct {
        const char* what;
        int direction;
        Vec2 begin, end;
        float length, rotation;
    } cases[] = {
        {"rightwards", REPEAT_DIRECTION_HORIZONTAL, {10, 20}, {110, 20}, 100, 0},
        {"upwards turns anticlockwise", REPEAT_DIRECTION_HORIZONTAL, {10, 20}, {10, 70}, 50, -90},
        {"leftwards", REPEAT_DIRECTION_HORIZONTAL, {10, 20}, {-30, 20}, 40, -180},
        {"down and right", REPEAT_DIRECTION_HORIZONTAL, {0, 0}, {3, -4}, 5, 53.130102f},
        {"begin = end is empty and unturned", REPEAT_DIRECTION_HORIZONTAL, {7, 7}, {7, 7}, 0, 0},
        {"along the height, turned from the x axis",
         REPEAT_DIRECTION_VERTICAL,
         {0, 0},
         {30, 30},
         42.426407f,
         -45},
        {"any direction but 0 is along the height", 5, {0, 0}, {0, 12}, 12, -90},
    };
    for (const auto& c : cases) {
        RepeatSprite* line = RepeatSprite::create(kDash, c.direction);
        ASSERT_NE(line, nullptr);
        line->placeSprite({1, 1}, {500, 400}); // laid once before: nothing of it stays
        line->placeSprite(c.begin, c.end);
        const bool alongWidth = c.direction == REPEAT_DIRECTION_HORIZONTAL;
        // Only the side along the direction takes the length; the other keeps the picture's own
        // size.
        const Size expected = alongWidth ? Size(c.length, image.height) : Size(image.width, c.length);
        EXPECT_FLOAT_EQ(line->getContentSize().width, expected.width) << c.what;
        EXPECT_FLOAT_EQ(line->getContentSize().height, expected.height) << c.what;
        EXPECT_EQ(line->getTextureRect().origin, Vec2(0, 0)) << c.what;
        EXPECT_EQ(line->getPosition(), c.begin) << c.what;
        EXPECT_NEAR(line->getRotation(), c.rotation, 1e-4) << c.what;
    }
}

TEST_F(RepeatSpriteTest, MovingTheEndKeepsTheBeginAndCuttingKeepsThePlace) {
    RepeatSprite* line = RepeatSprite::create(kDash, REPEAT_DIRECTION_HORIZONTAL);
    ASSERT_NE(line, nullptr);
    line->placeSprite({10, 10}, {20, 10});
    // From the kept begin (10, 10) to (10, 40) is 30 straight up, hence width 30 and rotation -90.
    line->setEndPos({10, 40});
    EXPECT_EQ(line->getPosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(line->getContentSize().width, 30);
    EXPECT_FLOAT_EQ(line->getRotation(), -90);

    line->setLength(7);
    EXPECT_FLOAT_EQ(line->getContentSize().width, 7);
    EXPECT_EQ(line->getPosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(line->getRotation(), -90);
}

TEST_F(RepeatSpriteTest, ALengthRepeatsThePictureFromItsOriginWithAPartialLastRepeat) {
    const std::vector<Color4B> pattern = {kRed, kGreen, kBlue, kWhite};
    const struct {
        bool vertical;
        // Lengths 3 and 2 end inside the first repeat; 10 is two repeats and two pixels, 9 is two
        // repeats and one.
        float length;
    } cases[] = {{false, 3}, {false, 10}, {true, 2}, {true, 9}};
    for (const auto& c : cases) {
        RepeatSprite* line = RepeatSprite::create(
            stripe(c.vertical), c.vertical ? REPEAT_DIRECTION_VERTICAL : REPEAT_DIRECTION_HORIZONTAL);
        ASSERT_NE(line, nullptr);
        line->setLength(c.length);
        const engine::ImageData image = drawn(line, c.vertical ? 1 : 12, c.vertical ? 12 : 1);
        // Drawn from the lower-left corner: a column fills the bottom `length` rows, its top
        // row first; a row fills the first `length` columns.
        const int empty = c.vertical ? 12 - static_cast<int>(c.length) : 0;
        for (int i = 0; i < 12; ++i) {
            // For a column of length 9, empty is 3: row 3 shows texel 0 and row 11 shows texel 8,
            // red again. Rows above get a negative texel, which the next line must rule out before
            // it indexes the pattern.
            const int texel = c.vertical ? i - empty : i;
            const Color4B expected = texel >= 0 && texel < c.length ? pattern[texel % 4] : kClear;
            const Color4B got = c.vertical ? pixelAt(image, 0, i) : pixelAt(image, i, 0);
            EXPECT_EQ(got, expected) << (c.vertical ? "row " : "column ") << i << " of length " << c.length;
        }
    }
}

} // namespace
