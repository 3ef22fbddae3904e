/*
 * Checks the renderer that builds a garment as a texture, from a silhouette, a fabric and a
 * shading, and then hangs buttons, zippers and decorations on the sprite that displays it. The
 * tests place an order and attach items, let the fixture show a renderer, and compare its texture
 * with a result worked out from the same source pictures. Two sprites matter here: children of the
 * render sprite become part of the texture on a refresh, while children of the display sprite are
 * drawn over it and do not change the colours read from it. Later tests cover absent records, a
 * scene that is left and entered again, and repeated refreshes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Entity/ClothClassList.h"
#include "GarmentFixture.h"
#include "Workshop/ZipperNode.h"
#include "engine/scene/Director.h"

using engine::Color4B;
using engine::Vec2;
using pixelprobe::colorNear;
using pixelprobe::pixelAt;

namespace {

// The value of a texture pixel that no part of the garment covers.
constexpr Color4B kNothing{0, 0, 0, 0};

// Premultiplied `top` drawn over `bottom`.
Color4B over(Color4B top, Color4B bottom) {
    // The division drops the fraction: a clear-black top of alpha 128 over 200 gives 200 * 127 /
    // 255 = 99, not 99.6. Drawing may round the other way, which is why the comparisons allow a
    // small difference.
    const auto mix = [&](uint8_t t, uint8_t b) { return static_cast<uint8_t>(t + b * (255 - top.a) / 255); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}

engine::Sprite* solidSprite(int width, int height, Color4B color) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(
        engine::Texture::createWithImage(pixelprobe::solidImage(width, height, color)));
    // Placed by its lower-left corner, so a whole-number position makes the sprite cover whole
    // pixels.
    sprite->setAnchorPoint(Vec2(0, 0));
    return sprite;
}

using ClothRenderTest = GarmentFixture;

TEST_F(ClothRenderTest, EveryGarmentIsItsFabricCutToTheSilhouetteUnderItsShading) {
    const ClothClassList* catalogue = ClothClassList::getInstance();
    for (int clothID = 1; clothID <= 30; ++clothID) {
        // Goes round the twelve fabrics: garment 12 gets fabric 12, garment 13 gets fabric 1
        // again, and garment 30 gets fabric 6.
        const int materialID = (clothID - 1) % 12 + 1;
        const Cloth* cloth = catalogue->getClothByID(clothID);
        const GMaterial* material = catalogue->getMaterialByID(materialID);
        ASSERT_TRUE(cloth && material) << "garment " << clothID;
        const engine::ImageData mask = picture(cloth->ProductMask);
        const engine::ImageData shading = picture(cloth->ProductShadow);
        const engine::ImageData fabric = picture(material->BgFileBig);
        // An empty mask would make the loops below run zero times and the garment would pass
        // unchecked.
        ASSERT_FALSE(mask.empty() || shading.empty() || fabric.empty()) << "garment " << clothID;

        order(clothID, materialID);
        ClothRender* render = showRenderer();
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->getSize(), engine::Size(mask.width, mask.height));
        const engine::ImageData drawn = render->newImage();
        int wrong = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                // Only a mask pixel of full alpha belongs to the garment. One that is partly clear
                // is expected to be empty, so the outline is hard.
                const bool inside = pixelAt(mask, x, y).a == 255;
                const Color4B expected =
                    inside ? over(pixelAt(shading, x, y), pixelAt(fabric, x, y)) : kNothing;
                // Each channel may be off by a little through rounding. All wrong pixels are
                // counted, but only the first three of a garment are reported.
                if (!colorNear(pixelAt(drawn, x, y), expected, 2) && wrong++ < 3) {
                    ADD_FAILURE() << "garment " << clothID << " at (" << x << ", " << y
                                  << "): " << colorNear(pixelAt(drawn, x, y), expected, 2).message();
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "garment " << clothID;
        // Removes this garment before the next one is shown, so the scene does not fill up with
        // thirty of them.
        render->removeFromParent();
    }
}

TEST_F(ClothRenderTest, ColourUnderAPointReadsTheTextureWithItsBorderRules) {
    order(1, 1);
    ClothRender* render = showRenderer();
    ASSERT_NE(render, nullptr);
    const float w = render->getSize().width;
    const float h = render->getSize().height;
    // One marker pixel in each corner, drawn into the texture by a refresh.
    const Color4B bottomLeft{255, 0, 0, 255}, bottomRight{0, 255, 0, 255}, topLeft{0, 0, 255, 255},
        topRight{255, 255, 0, 255};
    const struct {
        Color4B color;
        Vec2 at;
    } markers[] = {
        {bottomLeft, {0, 0}}, {bottomRight, {w - 1, 0}}, {topLeft, {0, h - 1}}, {topRight, {w - 1, h - 1}}};
    for (const auto& marker : markers) {
        engine::Sprite* dot = solidSprite(1, 1, marker.color);
        dot->setPosition(marker.at);
        // Order 10 puts the marker over the garment's own layers, so its colour arrives in the
        // texture unmixed.
        render->getRenderSprite()->addChild(dot, 10);
    }
    // Adding a child does not change the texture by itself; the markers are in it only after this
    // call.
    render->refresh();
    const engine::ImageData drawn = render->newImage();

    // The picture's own edges count as inside: x = 0 and x = w both give a colour, the latter from
    // column w - 1. A quarter of a pixel beyond an edge gives nothing. Across the width the column
    // read is one to the left but never below 0, so 0.75 still reads column 0.
    const struct {
        const char* what;
        Vec2 point; // in the display sprite's space
        Color4B expected;
    } cases[] = {
        {"x = 0, y = 0 reads column 0 of the bottom row", {0, 0}, bottomLeft},
        {"x = width reads the last column", {w, 0}, bottomRight},
        {"y = height reads the top row", {0, h}, topLeft},
        {"the top-right corner", {w, h}, topRight},
        {"under one pixel in from the left edge still reads column 0", {0.75f, 0}, bottomLeft},
        {"the centre reads one pixel down and left of it",
         {w / 2 + 0.5f, h / 2 + 0.5f},
         pixelAt(drawn, static_cast<int>(w / 2) - 1, static_cast<int>(h / 2) - 2)},
        {"left of the picture", {-0.25f, 10}, kNothing},
        {"right of the picture", {w + 0.25f, 10}, kNothing},
        {"below the picture", {10, -0.25f}, kNothing},
        {"above the picture", {10, h + 0.25f}, kNothing},
    };
    // The points go through world space, so the renderer has to undo its own place and scale. At
    // scale 0.5 a point 0.25 outside the picture is only 0.125 away in the world and must still
    // read as outside.
    const struct {
        Vec2 position;
        float scale;
    } placements[] = {{{480, 320}, 1}, {{300, 200}, 0.5f}};
    for (const auto& placement : placements) {
        render->setPosition(placement.position);
        render->setScale(placement.scale);
        for (const auto& c : cases) {
            const Vec2 world = render->getSprite()->convertToWorldSpace(c.point);
            EXPECT_EQ(render->getColorInRender(world), c.expected)
                << c.what << " at scale " << placement.scale;
        }
    }
    // If the garment were clear at this spot, the centre case could not be told from a point
    // outside.
    EXPECT_NE(pixelAt(drawn, static_cast<int>(w / 2) - 1, static_cast<int>(h / 2) - 2).a, 0)
        << "the centre of garment 1 lies on the garment";
}

TEST_F(ClothRenderTest, AttachedItemsSitOnTheDisplaySpriteWhereTheyWereRecorded) {
    order(1, 2);
    // The text means a length for a zipper. The four items mix kinds on purpose, with scales and
    // angles given for some and left at their defaults for others.
    attach(ITEM_DATA_DECORATION, 3, {200, 300}, "", 1.3f, 40);
    attach(ITEM_DATA_ZIPPER, 1, {256, 100}, "120");
    attach(ITEM_DATA_BUTTON, 2, {256, 220}, "8", 0.25f, -15);
    attach(ITEM_DATA_ZIPPER, 0, {100, 100}, "not a number");
    ClothRender* render = showRenderer({400, 300}, 0.75f);
    ASSERT_NE(render, nullptr);

    const auto& items = render->getSprite()->getChildren();
    ASSERT_EQ(items.size(), 4u);
    // Listed in the order of attaching, since the children are compared by index. Zippers go to
    // order 0 and the other two kinds to order 10, whatever their place in the list.
    const struct {
        Vec2 position;
        float scale;
        float rotation;
        int z;
    } expected[] = {{{200, 300}, 1.3f, 40, 10},
                    {{256, 100}, 1, 0, 0},
                    {{256, 220}, 0.25f, -15, 10},
                    {{100, 100}, 1, 0, 0}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->getPosition(), expected[i].position) << "item " << i;
        EXPECT_FLOAT_EQ(items[i]->getScaleX(), expected[i].scale) << "item " << i;
        EXPECT_FLOAT_EQ(items[i]->getRotation(), expected[i].rotation) << "item " << i;
        EXPECT_EQ(items[i]->getLocalZOrder(), expected[i].z) << "item " << i;
    }
    auto* zipper = dynamic_cast<ZipperNode*>(items[1]);
    auto* wordZipper = dynamic_cast<ZipperNode*>(items[3]);
    // The casts give null for a child of another class, so this also proves that both zipper
    // records became zipper nodes.
    ASSERT_TRUE(zipper && wordZipper);
    ASSERT_EQ(zipper->getChildrenCount(), 1u);
    // The text "120" has become the height of the zipper's only child.
    EXPECT_EQ(zipper->getChildren()[0]->getContentSize().height, 120);
    EXPECT_EQ(wordZipper->getChildren()[0]->getContentSize().height, 0)
        << "a text that is no number is length 0";

    // Items are not drawn into the texture: the colour under the sticker is the garment's.
    const Vec2 sticker = render->getSprite()->convertToWorldSpace({200, 300});
    const engine::ImageData drawn = render->newImage();
    // In a picture 512 high, the point (200, 300) reads column 200 - 1 = 199 and row 512 - 300 - 1
    // = 211 from the top. A sticker drawn into the texture would change that pixel.
    EXPECT_EQ(render->getColorInRender(sticker), pixelAt(drawn, 199, 512 - 300 - 1));
}

TEST_F(ClothRenderTest, AZipperListedAfterAButtonIsDrawnUnderIt) {
    order(7, 3);
    const Vec2 spot{256, 200};
    const auto renderWith = [&](bool button, bool zipper, Vec2 position) {
        // Clears the player before each build, so the items of one renderer do not turn up in the
        // next.
        Player::getInstance()->reset();
        if (button) {
            attach(ITEM_DATA_BUTTON, 1, spot, "8", 0.5f);
        }
        if (zipper) {
            attach(ITEM_DATA_ZIPPER, 0, spot, "150");
        }
        return showRenderer(position, 0.5f);
    };
    // The three stand 320 apart at half scale, so pictures up to 640 wide do not overlap, and all
    // of them can be read from one frame.
    ClothRender* both = renderWith(true, true, {160, 320});
    ClothRender* buttonOnly = renderWith(true, false, {480, 320});
    ClothRender* zipperOnly = renderWith(false, true, {800, 320});
    ASSERT_TRUE(both && buttonOnly && zipperOnly);
    app().step();

    // Inside the button and the tape, above the zipper's foot.
    const Vec2 probe = spot + Vec2(0, 10);
    const auto colourAt = [&](ClothRender* render) {
        return pixelprobe::designPixel(render->getSprite()->convertToWorldSpace(probe));
    };
    // With equal colours here the last check would hold whichever item was on top.
    ASSERT_NE(colourAt(buttonOnly), colourAt(zipperOnly)) << "the probe must lie on the button and the tape";
    // The button was attached first and is still on top, because the drawing order decides and not
    // the order of the list.
    EXPECT_EQ(colourAt(both), colourAt(buttonOnly));
}

TEST_F(ClothRenderTest, MissingRecordsLeaveOutOnlyWhatIsMissing) {
    pixelprobe::LogLines log;
    order(999, 1);
    // The garment record is the one thing the renderer cannot do without; the records looked at
    // further down only cost their own part.
    EXPECT_EQ(showRenderer(), nullptr) << "no renderer without a garment record";
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("garment 999"), std::string::npos) << log.lines()[0];

    const struct {
        const char* what;
        int type;
        int itemID;
        const char* logged;
    } badItems[] = {
        {"a button without a record", ITEM_DATA_BUTTON, 999, "button 999"},
        {"a decoration without a record", ITEM_DATA_DECORATION, 999, "decoration 999"},
        {"zipper style 3", ITEM_DATA_ZIPPER, 3, "zipper style 3"},
        {"zipper style -1", ITEM_DATA_ZIPPER, -1, "zipper style -1"},
        {"an unknown kind", 7, 1, "kind 7"},
    };
    for (const auto& bad : badItems) {
        Player::getInstance()->reset();
        order(1, 1);
        attach(ITEM_DATA_BUTTON, 1, {100, 100}, "8");
        // The bad item stands between two good ones, so the count of 2 shows that building goes on
        // after it and does not stop there.
        attach(bad.type, bad.itemID, {200, 200}, "100");
        attach(ITEM_DATA_DECORATION, 1, {300, 300});
        const size_t before = log.count();
        ClothRender* render = showRenderer();
        ASSERT_NE(render, nullptr) << bad.what;
        EXPECT_EQ(render->getSprite()->getChildrenCount(), 2u) << bad.what << " is left out, the others stay";
        // The log keeps growing through the loop, so the check is against the count taken just
        // before: exactly one new line for each bad item, and the last line must name it.
        ASSERT_EQ(log.count(), before + 1) << bad.what;
        EXPECT_NE(log.lines().back().find(bad.logged), std::string::npos) << log.lines().back();
        render->removeFromParent();
    }

    // Without a fabric record the garment shows bare: silhouette and shading.
    Player::getInstance()->reset();
    order(1, 999);
    const size_t before = log.count();
    ClothRender* bare = showRenderer();
    ASSERT_NE(bare, nullptr);
    // With a fabric there would be a second layer; here the shading is alone on the render sprite.
    EXPECT_EQ(bare->getRenderSprite()->getChildrenCount(), 1u) << "only the shading";
    EXPECT_EQ(log.count(), before + 1);
    const Cloth* cloth = ClothClassList::getInstance()->getClothByID(1);
    const engine::ImageData mask = picture(cloth->ProductMask);
    const engine::ImageData shading = picture(cloth->ProductShadow);
    const engine::ImageData drawn = bare->newImage();
    EXPECT_TRUE(
        colorNear(pixelAt(drawn, 256, 256), over(pixelAt(shading, 256, 256), pixelAt(mask, 256, 256)), 2));
    EXPECT_EQ(pixelAt(drawn, 0, 0), kNothing);
}

TEST_F(ClothRenderTest, ComingBackFromAPushedSceneBuildsNothingTwice) {
    order(7, 4);
    attach(ITEM_DATA_ZIPPER, 2, {256, 120}, "200");
    attach(ITEM_DATA_DECORATION, 5, {256, 300}, "", 1.3f, 40);
    ClothRender* render = showRenderer();
    ASSERT_NE(render, nullptr);
    // The zipper was attached first, so it is the child at index 0.
    auto* zipper = dynamic_cast<ZipperNode*>(render->getSprite()->getChildren()[0]);
    ASSERT_NE(zipper, nullptr);
    const engine::ImageData before = render->newImage();
    // These counts and the picture are taken before the scene is left. Coming back makes the nodes
    // enter again, and whatever they built on entering would then be there twice.
    const size_t layers = render->getRenderSprite()->getChildrenCount();
    const size_t items = render->getSprite()->getChildrenCount();
    const size_t tapeChildren = zipper->getChildren()[0]->getChildrenCount();

    engine::Director::getInstance()->pushScene(engine::Scene::create());
    app().step(2);
    engine::Director::getInstance()->popScene();
    app().step(2);
    ASSERT_EQ(app().runningScene(), scene);

    EXPECT_EQ(render->getRenderSprite()->getChildrenCount(), layers);
    EXPECT_EQ(render->getSprite()->getChildrenCount(), items);
    EXPECT_EQ(zipper->getChildrenCount(), 1u);
    EXPECT_EQ(zipper->getChildren()[0]->getChildrenCount(), tapeChildren);
    // The bytes must match exactly, with no room for rounding, because nothing should have been
    // drawn again.
    EXPECT_EQ(render->newImage().rgba, before.rgba) << "the shading is not drawn a second time";
}

TEST_F(ClothRenderTest, RefreshDrawsTheLighterMaskOverThePreviousPicture) {
    order(1, 5);
    ClothRender* render = showRenderer();
    ASSERT_NE(render, nullptr);
    // The garment without any mask, kept both as the lightest value to compare with and as the
    // picture to return to at the end.
    const engine::ImageData bare = render->newImage();
    const Vec2 centre = render->getSprite()->convertToWorldSpace({256, 256});

    // A wrinkle: a grey mask multiplied into the garment.
    engine::Sprite* wrinkle = solidSprite(64, 64, {128, 128, 128, 255});
    // The 64-pixel square starts at 224, so its middle is 224 + 32 = 256, the point that is read.
    wrinkle->setPosition(224, 224);
    // This blend multiplies the mask into what lies below. At full opacity nothing of the old
    // colour is added back, so a value of 200 becomes about 200 * 128 / 255 = 100.
    wrinkle->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::OneMinusSrcAlpha});
    render->getRenderSprite()->addChild(wrinkle, 10);
    render->refresh();
    // Colours come from the texture, so each reading needs a refresh after the mask has changed.
    const Color4B creased = render->getColorInRender(centre);
    wrinkle->setOpacity(128);
    render->refresh();
    // If the darkening of one refresh were kept and added to by the next, this reading would be
    // darker than the first and not lighter.
    const Color4B lighter = render->getColorInRender(centre);
    wrinkle->setOpacity(0);
    render->refresh();

    const Color4B garment = pixelAt(bare, 255, 254);
    EXPECT_LT(creased.r + creased.g + creased.b, lighter.r + lighter.g + lighter.b);
    EXPECT_LT(lighter.r + lighter.g + lighter.b, garment.r + garment.g + garment.b);
    // At opacity 0 the mask adds nothing and takes nothing away, so the whole picture has to match
    // the first one byte for byte.
    EXPECT_EQ(render->newImage().rgba, bare.rgba) << "a vanished mask leaves the garment as it was";
}

} // namespace
