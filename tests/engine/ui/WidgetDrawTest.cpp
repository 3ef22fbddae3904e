/*
 * Draws widgets into small transparent textures and compares single pixels with the colours
 * expected there. Each test builds a widget or loads one from a layout, passes it to drawInto,
 * which visits it with a Renderer, and reads the result with pixelAt. Drawing is y up, while
 * pixelAt counts rows from the top. Most tests set the anchor to the lower-left corner so that the
 * widget starts at pixel 0. Tests that need the red and blue strip call cacheStrip first, since
 * widgets find it by name in the shared frame cache.
 */
#include <gtest/gtest.h>
#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/PixelProbe.h"

using namespace engine;
using namespace engine::ui;
using pixelprobe::colorNear;
using pixelprobe::pixelAt;

namespace {

constexpr Color4B kClear{0, 0, 0, 0};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// Draws `root` into a fresh transparent picture of w x h (y up, origin bottom-left).
RefPtr<Texture> drawInto(Node* root, int w, int h) {
    RefPtr<Texture> target(Texture::createEmpty(w, h));
    // flipRows turns the y-up coordinates of the nodes into texture rows counted from the top, and
    // needs the same height as the target.
    Renderer renderer(target.get(), Renderer::flipRows(h));
    // Starting from the identity, the root's own position, scale and anchor place it directly in
    // target pixels.
    root->visit(renderer, AffineTransform::identity());
    return target;
}

// A 4 x 1 frame, left half red, right half blue, cached as "strip.png".
void cacheStrip() {
    Texture* texture = pixelprobe::textureFromPixels(4, 1, {kRed, kRed, kBlue, kBlue});
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 1)),
                                                    "strip.png");
}

} // namespace

TEST(WidgetDraw, PanelBackgroundOpacityIsSeparateFromNodeOpacity) {
    RefPtr<Panel> panel(Panel::create());
    panel->setContentSize(Size(4, 4));
    panel->setBackgroundColor(Color3B{255, 0, 0});
    panel->setBackgroundOpacity(128);
    RefPtr<Texture> half = drawInto(panel.get(), 8, 8);
    // The panel fills the lower-left 4 x 4, and row 6 from the top is the second from the bottom.
    // Full red at opacity 128 reads as 128 in red as well as in alpha, so the colour is stored
    // multiplied by its alpha.
    EXPECT_TRUE(colorNear(pixelAt(*half, 1, 6), {128, 0, 0, 128}, 2));
    EXPECT_EQ(pixelAt(*half, 6, 1), kClear);
    panel->setBackgroundOpacity(0);
    // The temporary texture lives until the end of the full expression, so reading a pixel from it
    // here is valid.
    EXPECT_EQ(pixelAt(*drawInto(panel.get(), 8, 8), 1, 6), kClear);
}

// At 50 percent, two of the four columns show. From the left these are the red ones, from the
// right the blue ones.
TEST(WidgetDraw, LoadingBarShowsItsPercentFromEitherSide) {
    cacheStrip();
    RefPtr<LoadingBar> bar(LoadingBar::create("strip.png", TextureResType::Plist, 50));
    bar->setAnchorPoint(Vec2());
    EXPECT_EQ(bar->getContentSize(), Size(4, 1));
    RefPtr<Texture> left = drawInto(bar.get(), 4, 1);
    EXPECT_EQ(pixelAt(*left, 0, 0), kRed);
    // Still red, so the picture is cut off at the percentage. Squeezed into two columns, it would
    // have its blue half here.
    EXPECT_EQ(pixelAt(*left, 1, 0), kRed);
    EXPECT_EQ(pixelAt(*left, 2, 0), kClear);
    bar->setDirection(LoadingBar::Direction::Right);
    RefPtr<Texture> right = drawInto(bar.get(), 4, 1);
    EXPECT_EQ(pixelAt(*right, 1, 0), kClear);
    EXPECT_EQ(pixelAt(*right, 3, 0), kBlue);
    bar->setPercent(250);
    // Values above the range are held at 100.
    EXPECT_EQ(bar->getPercent(), 100);
}

TEST(WidgetDraw, ImageViewTakesThePictureSizeAndNotBrightIsDarker) {
    cacheStrip();
    RefPtr<ImageView> image(ImageView::create("strip.png", TextureResType::Plist));
    image->setAnchorPoint(Vec2());
    EXPECT_EQ(image->getContentSize(), Size(4, 1));
    EXPECT_EQ(pixelAt(*drawInto(image.get(), 4, 1), 3, 0), kBlue);
    image->setBright(false);
    // Not bright halves the colour, 255 to about 127, and leaves alpha at full.
    EXPECT_TRUE(colorNear(pixelAt(*drawInto(image.get(), 4, 1), 3, 0), {0, 0, 127, 255}, 2));

    pixelprobe::LogLines log;
    // A frame that isn't in the cache logs one line and also drops the old picture, so nothing is
    // drawn afterwards.
    image->loadTexture("no-such-frame.png", TextureResType::Plist);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(pixelAt(*drawInto(image.get(), 4, 1), 3, 0), kClear);
}

TEST(WidgetDraw, TextAtlasDrawsOneCellPerCharacter) {
    // A strip of two 2 x 1 cells: "0" red, "1" blue, as an image file.
    const std::string folder = pixelprobe::makeTempFolder("atlas");
    ImageData strip;
    strip.width = 4;
    strip.height = 1;
    strip.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(savePngFile(folder + "/digits.png", strip));
    // Cells are 2 x 1 and the first stands for '0', so a character picks the cell at its distance
    // from '0': "1" takes cell 1, the blue one.
    RefPtr<TextAtlas> atlas(TextAtlas::create("10x", folder + "/digits.png", 2, 1, '0'));
    atlas->setAnchorPoint(Vec2());
    // Three characters at 2 pixels each; "x" has no cell but keeps its place.
    EXPECT_EQ(atlas->getContentSize(), Size(6, 1));
    RefPtr<Texture> picture = drawInto(atlas.get(), 6, 1);
    EXPECT_EQ(pixelAt(*picture, 0, 0), kBlue);
    EXPECT_EQ(pixelAt(*picture, 3, 0), kRed);
    EXPECT_EQ(pixelAt(*picture, 5, 0), kClear); // "x" is not in the strip
}

TEST(WidgetDraw, TextIsDrawnInsideItsBox) {
    RefPtr<Text> text(Text::create("Hello", "", 20));
    // The box is placed at (20, 20) in a 140 x 80 picture, which leaves a margin of 20 on each
    // side. Text that spills over in any direction is counted as outside.
    text->setTextAreaSize(Size(100, 40));
    text->setTextHorizontalAlignment(TextHAlignment::Center);
    text->setTextVerticalAlignment(TextVAlignment::Center);
    text->setAnchorPoint(Vec2());
    text->setPosition(20, 20);
    text->setColor(Color3B{0, 0, 0});
    RefPtr<Texture> picture = drawInto(text.get(), 140, 80);
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 140; ++x) {
            const bool inBox = x >= 20 && x < 120 && y >= 20 && y < 60;
            // The text is black, so only alpha tells drawn pixels from empty ones.
            if (pixelAt(*picture, x, y).a > 0) {
                // The conditional yields the counter itself, not a copy, so the increment reaches
                // the chosen one.
                ++(inBox ? inside : outside);
            }
        }
    }
    // A low bar among the box's 4000 pixels: it proves that text appeared without tying the test
    // to exact glyph shapes.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

// Numbers far beyond any screen in a layout file, once drawn: the picture
// lands nowhere (or covers the target) and nothing overflows on the way.
TEST(WidgetDraw, OutOfRangeLayoutNumbersAreDrawnWithinLimits) {
    cacheStrip();
    // A float ends near 3.4e38. Scaling the 4 pixel strip by 1e30 stays finite, but by 3e38 it
    // would be 1.2e39 wide, so that case leaves the result open.
    const struct {
        const char* fields;
        std::optional<bool> drawsSomething; // none: either, as long as nothing breaks
    } cases[] = {
        {R"("position": [3e38, -3e38])", false},
        {R"("position": [-1e30, 4])", false},
        {R"("position": [4, 4], "scale": 1e30)", true},
        {R"("position": [4, 4], "scale": 3e38)", std::nullopt}, // its size overflows to infinity
        {R"("position": [4, 4], "scale": [1e30, -1e30], "rotation": 45)", true},
        {R"("position": [4, 4], "size": [3e38, 3e38])", true},
        {R"("position": [2e9, 2e9], "rotation": 1e30)", false},
    };
    for (const auto& c : cases) {
        // The fields are spliced into the node after a comma, so they must be complete JSON
        // members without one at the end.
        const std::string text =
            std::string(R"({"root": {"children": [{"kind": "ImageView", "texture": "strip.png",)") +
            R"( "textureType": "frame", )" + c.fields + "}]}}";
        pixelprobe::LogLines log;
        RefPtr<Widget> root(LayoutLoader::loadFromText(text, "absurd.json"));
        ASSERT_TRUE(root) << c.fields;
        RefPtr<Texture> target = drawInto(root.get(), 8, 8);
        bool drew = false;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                drew = drew || pixelAt(*target, x, y) != kClear;
            }
        }
        // Asks whether an expectation is present, not whether it is true; a case that expects
        // false is compared as well.
        if (c.drawsSomething) {
            EXPECT_EQ(drew, *c.drawsSomething) << c.fields;
        }
    }
}
