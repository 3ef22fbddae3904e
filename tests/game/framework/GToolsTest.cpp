/*
 * Exercises GTools in two ways. The Layout tests first set up a window, which fixes the design
 * size and scale factors in shared globals, then move, scale or resize nodes and compare the
 * results with worked numbers. The remaining tests need no window and cover random numbers,
 * modulo, pixel lookup and string splitting, mostly at the edges of their input. Layout results
 * depend on those globals, so startOn has to run before a layout call, and TearDown puts them back
 * for the tests that follow.
 */
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/GTools.h"
#include "Framework/ScreenMetrics.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// The window of a started game on a frame of the given size.
class Layout : public testing::Test {
protected:
    // The order matters. The window size is read after the frame size is set, and GAME_DEFAULT_W
    // and GAME_DEFAULT_H hold this frame's values only once apply has run, so the design
    // resolution comes last.
    void startOn(float frameWidth, float frameHeight) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(frameWidth, frameHeight);
        const ScreenMetrics metrics =
            ScreenMetrics::fromWindow(director->getWinSize(), {frameWidth, frameHeight});
        metrics.apply();
        director->setDesignResolutionSize(GAME_DEFAULT_W, GAME_DEFAULT_H);
    }
    void TearDown() override {
        // The metrics live outside the director, and its reset does not restore them. A 960 x 640
        // frame brings all scale factors back to 1.
        ScreenMetrics::fromWindow({960, 640}, {960, 640}).apply();
        engine::Director::getInstance()->reset();
    }

    engine::Node* nodeAt(float x, float y) {
        engine::Node* node = engine::Node::create();
        node->setPosition(x, y);
        node->setContentSize({100, 50});
        return node;
    }

    GTools tools;
};

} // namespace

// Positions are meant for a 960 x 640 layout. On the wide frame the design is 1137.78 x 640: x 900
// lies 60 from the right edge, and 1137.78 - 60 = 1077.78, while y stays because the height is
// unchanged. On the 4:3 frame the design is 960 x 720: y 600 lies 40 from the top, and 720 - 40 =
// 680.
TEST_F(Layout, TopAndRightKeepTheirDistanceFromTheEdges) {
    startOn(1920, 1080);
    engine::Node* node = nodeAt(900, 600);
    tools.layoutRight(node);
    EXPECT_NEAR(node->getPositionX(), 1077.78f, 0.01f);
    tools.layoutTop(node);
    EXPECT_FLOAT_EQ(node->getPositionY(), 600);

    startOn(1024, 768);
    // A new node, since the first one was already moved by the wide frame's layout.
    node = nodeAt(900, 600);
    tools.layoutTop(node);
    EXPECT_FLOAT_EQ(node->getPositionY(), 680);
    tools.layoutLeft(node);
    EXPECT_FLOAT_EQ(node->getPositionX(), 900);
    tools.layoutCenter(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(480, 360));
}

TEST_F(Layout, EveryCodeActsOnTheCurrentValues) {
    startOn(1024, 768); // design 960 x 720: scale x 1, y 1.125
    struct Case {
        int code;
        engine::Vec2 position;
        float scaleX;
        float scaleY;
        engine::Size size;
    };
    // The design is exactly 960 wide here, so codes that act only on the horizontal edge or scale
    // leave the node as it was. The vertical numbers come from height 720: a distance of 120 from
    // the top gives 600, the middle is 360, 520 x 1.125 = 585 and 50 x 1.125 = 56.25.
    const Case cases[] = {
        {1, {200, 600}, 1, 1, {100, 50}},  {2, {200, 520}, 1, 1, {100, 50}},
        {3, {200, 520}, 1, 1, {100, 50}},  {4, {200, 520}, 1, 1, {100, 50}},
        {5, {480, 360}, 1, 1, {100, 50}},  {6, {480, 520}, 1, 1, {100, 50}},
        {7, {200, 360}, 1, 1, {100, 50}},  {8, {480, 600}, 1, 1, {100, 50}},
        {9, {480, 520}, 1, 1, {100, 50}},  {10, {200, 360}, 1, 1, {100, 50}},
        {11, {200, 360}, 1, 1, {100, 50}}, {12, {200, 520}, 1, 1.125f, {100, 50}},
        {13, {200, 520}, 1, 1, {100, 50}}, {14, {200, 520}, 1, 1.125f, {100, 50}},
        {15, {200, 585}, 1, 1, {100, 50}}, {16, {200, 520}, 1, 1, {100, 56.25f}},
        {17, {200, 520}, 1, 1, {100, 50}},
    };
    for (const Case& c : cases) {
        // Codes change the node in place, so each one starts from a fresh node; on a shared one
        // their effects would add up.
        engine::Node* node = nodeAt(200, 520);
        tools.autoLayoutNode(node, c.code, 0);
        EXPECT_EQ(node->getPosition(), c.position) << "code " << c.code;
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX) << "code " << c.code;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY) << "code " << c.code;
        EXPECT_EQ(node->getContentSize(), c.size) << "code " << c.code;
    }
}

TEST_F(Layout, CodeListsStopAtTheFirstCodeBelowOne) {
    startOn(1920, 1080); // design 1137.78 x 640: scale x 1.185, y 1
    engine::Node* byCodes = nodeAt(900, 100);
    engine::Node* byHand = nodeAt(900, 100);
    // Code 4 leaves x alone in the table above, where the width is 960. The wide frame is needed
    // to see it act as layoutRight.
    tools.autoLayoutNode(byCodes, 4, 0);
    tools.layoutRight(byHand);
    EXPECT_EQ(byCodes->getPosition(), byHand->getPosition());

    engine::Node* scaled = nodeAt(10, 10);
    // Codes 12 and 16 both apply, one to the scale and one to the content size. Code 5 would
    // centre the node, so the unchanged position proves that the 0 ended the list.
    tools.autoLayoutNode(scaled, 12, 16, 0, 5);
    EXPECT_FLOAT_EQ(scaled->getScaleX(), GAME_SCALE_X);
    EXPECT_FLOAT_EQ(scaled->getContentSize().width, 100 * GAME_SCALE_X);
    EXPECT_EQ(scaled->getPosition(), engine::Vec2(10, 10));

    engine::Node* untouched = nodeAt(10, 10);
    // A negative code ends the list as 0 does, even in first place.
    tools.autoLayoutNode(untouched, -2, 5);
    EXPECT_EQ(untouched->getPosition(), engine::Vec2(10, 10));
}

TEST_F(Layout, WorldRectsConvertOnlyTheOrigin) {
    startOn(960, 640);
    engine::Node* parent = nodeAt(100, 50);
    parent->setScale(2);
    engine::Node* child = nodeAt(10, 20);
    // With the anchor at the corner, the child's position and the origin of its rectangle are the
    // same point.
    child->setAnchorPoint({0, 0});
    parent->addChild(child);
    const engine::Vec2 origin = parent->convertToWorldSpace({10, 20});
    const engine::Rect rect = tools.toWorldRect(child);
    EXPECT_EQ(rect.origin, origin);
    // The parent's scale of 2 affects where the origin lands but not the size, which stays 100 x
    // 50.
    EXPECT_EQ(rect.size, engine::Size(100, 50));
    EXPECT_EQ(tools.toWorldPoint(child), origin);
}

TEST(GToolsRandom, CountsBelowOneGiveTheStartAndStillDraw) {
    GTools tools;
    std::srand(7);
    std::set<int> seen;
    // A start of 5 and a count of 3 allow 5, 6 and 7. With 200 draws, missing one of the three is
    // practically impossible.
    for (int i = 0; i < 200; ++i) {
        const int value = tools.random(5, 3);
        EXPECT_GE(value, 5);
        EXPECT_LE(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 3u);

    // The draw is made even when the count cannot be used, so the sequence
    // seen by later draws does not depend on it.
    std::srand(11);
    std::rand();
    std::rand();
    // The third number of seed 11. After reseeding, the two calls to random must use up exactly
    // the first two for the last rand to match it.
    const int third = std::rand();
    std::srand(11);
    EXPECT_EQ(tools.random(4, 0), 4);
    EXPECT_EQ(tools.random(4, -3), 4);
    EXPECT_EQ(std::rand(), third);

    EXPECT_EQ(GTools::safeMod(7, 3), 1);
    // C++ gives -7 % 3 = -1; adding the divisor brings it into the range 0 to 2. Divisors below
    // one give 0 instead of dividing.
    EXPECT_EQ(GTools::safeMod(-7, 3), 2);
    EXPECT_EQ(GTools::safeMod(7, 0), 0);
    EXPECT_EQ(GTools::safeMod(7, -3), 0);
}

namespace {
// A 3 x 2 image whose pixel (column c, row r) is {c, r, 9, 255}.
engine::ImageData smallImage() {
    engine::ImageData image;
    image.width = 3;
    image.height = 2;
    for (uint8_t row = 0; row < 2; ++row) {
        for (uint8_t column = 0; column < 3; ++column) {
            image.rgba.insert(image.rgba.end(), {column, row, 9, 255});
        }
    }
    return image;
}
} // namespace

TEST(GToolsPixel, ReadsOneBeforeThePointAndStaysInsideTheImage) {
    GTools tools;
    const engine::ImageData image = smallImage();
    struct Case {
        engine::Vec2 point;
        engine::Color4B expected;
    };
    // Coordinates lose their fraction and count from one, then are clamped: {2.9, 1.5} becomes
    // column 1, row 0, and {480, 320} ends at the last pixel, column 2, row 1.
    const Case cases[] = {
        {{0, 0}, {0, 0, 9, 255}},   {{1, 1}, {0, 0, 9, 255}},     {{2.9f, 1.5f}, {1, 0, 9, 255}},
        {{3, 2}, {2, 1, 9, 255}},   {{480, 320}, {2, 1, 9, 255}}, {{-5, 2}, {0, 1, 9, 255}},
        {{3, -40}, {2, 0, 9, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools.getSpriteColor4BByPixel(image, c.point), c.expected) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(tools.getSpriteColor4BByPixel(engine::ImageData{}, {1, 1}), (engine::Color4B{0, 0, 0, 0}));
    engine::ImageData shortData = image;
    // Eight bytes are two pixels of the six. The pixel asked for is still present, yet the result
    // is all zeros, so a buffer too short for its stated size is refused as a whole.
    shortData.rgba.resize(8);
    EXPECT_EQ(tools.getSpriteColor4BByPixel(shortData, {1, 1}), (engine::Color4B{0, 0, 0, 0}));
}

TEST(GToolsSplit, CutsEverySeparatorWithoutBraces) {
    GTools tools;
    using Strings = std::vector<std::string>;
    // The number of pieces is the number of separators plus one. Neighbouring or trailing
    // separators thus give empty strings, and an empty input gives one empty piece, not an empty
    // list.
    EXPECT_EQ(tools.split("a,b,,c", ","), (Strings{"a", "b", "", "c"}));
    EXPECT_EQ(tools.split("a,b,", ","), (Strings{"a", "b", ""}));
    EXPECT_EQ(tools.split("{1,2}", ","), (Strings{"{1", "2}"}));
    EXPECT_EQ(tools.split("", ","), Strings{""});
    EXPECT_EQ(tools.split("a::b", "::"), (Strings{"a", "b"}));
    EXPECT_EQ(tools.split(std::string(300, 'x'), ",").front().size(), 300u);
}
