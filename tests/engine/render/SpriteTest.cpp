/*
 * Checks what sprites, sheets, textures and colour layers put on the screen and what their caches
 * keep. A drawing test writes small pictures to the app's data folder, adds nodes under the
 * fixture's scene, calls app().step() to draw a frame and reads pixels back with at(x, y), where y
 * counts up from the bottom. A change to a node shows only after another step. The cache tests
 * look entries up by file path or frame name instead, and the log tests count the lines that a
 * failed load writes.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using pixelprobe::colorNear;

namespace {

class SpriteTest : public RenderFixture {};

TEST_F(SpriteTest, FromFileTakesThePictureSizeAndIsCentredOnItsPosition) {
    const std::string file = writePicture("two.png", picture(2, 1, {kRed, kGreen}));
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 1));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The sprite is 2 by 1 with its anchor in the middle, so it spans x from 9 to 11 and y from 10
    // to 11. The half in y puts its single row exactly on pixel row 10.
    sprite->setPosition(10, 10.5f);
    scene->addChild(sprite);
    app().step();
    EXPECT_EQ(at(9, 10), kRed);
    EXPECT_EQ(at(10, 10), kGreen);
    EXPECT_EQ(at(8, 10), kBlack);
    EXPECT_EQ(at(9, 11), kBlack);
    // The texture is shared by path.
    EXPECT_EQ(Sprite::create(file)->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, MirroredByNegativeScale) {
    Sprite* sprite = Sprite::create(writePicture("two.png", picture(2, 1, {kRed, kGreen})));
    sprite->setPosition(10, 10.5f);
    // The flip turns about the anchor in the middle, so the sprite still covers columns 9 and 10
    // and only the colours change places.
    sprite->setScaleX(-1);
    scene->addChild(sprite);
    app().step();
    EXPECT_EQ(at(9, 10), kGreen);
    EXPECT_EQ(at(10, 10), kRed);
}

TEST_F(SpriteTest, RectangleLongerThanThePictureRepeatsAndZeroLengthDrawsNothing) {
    Sprite* sprite = Sprite::create(writePicture("strip.png", picture(3, 1, {kRed, kGreen, kBlue})));
    // With the anchor at the corner the sprite starts at column 0, so the index into the expected
    // colours is also the pixel column.
    sprite->setAnchorPoint(Vec2());
    // A width of 8 over a picture of 3 gives two full repeats and two pixels more: column 7 shows
    // picture column 7 mod 3 = 1, green, and column 8 lies outside.
    sprite->setTextureRect(Rect(0, 0, 8, 1));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 1));
    scene->addChild(sprite);
    app().step();
    const Color4B expected[] = {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen, kBlack};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(at(x, 0), expected[x]) << x;
    }
    sprite->setTextureRect(Rect(0, 0, 0, 1));
    app().step();
    EXPECT_EQ(at(0, 0), kBlack);
}

TEST_F(SpriteTest, MissingOrCorruptFileAndUncachedFrameGiveAnEmptySpriteAndOneLogLine) {
    // The text starts with the PNG signature but holds no valid chunk after it, so the failure
    // comes from the contents and not from the file type.
    const std::string corrupt = writeText("corrupt.png", "\x89PNG\r\n\x1a\nbroken");
    for (int kind = 0; kind < 3; ++kind) {
        // A new counter for each kind keeps one kind's log line out of the next one's count.
        pixelprobe::LogLines log;
        Sprite* sprite = kind == 0   ? Sprite::create(app().dataFolder() + "none.png")
                         : kind == 1 ? Sprite::create(corrupt)
                                     : Sprite::createWithSpriteFrameName("nowhere.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size());
        EXPECT_EQ(log.count(), 1u) << kind;
        // The empty sprites go into the scene too, so the frame below must cope with nodes that
        // have no texture.
        scene->addChild(sprite);
    }
    app().step();
    EXPECT_EQ(at(0, 0), kBlack);
}

TEST_F(SpriteTest, SheetFramesAreSharedOnceAndRemovedWithTheirSheet) {
    // Colours run row by row: in both rows columns 0 and 1 are red and columns 2 and 3 are green,
    // so a.png is all red and b.png all green.
    writePicture("sheet.png", picture(4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen}));
    // One frame rectangle is written without spaces and the other with them, and both forms have
    // to be parsed.
    const std::string plist = writeText("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,2}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{2, 0}, {2, 2}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,2}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>
    <key>size</key><string>{4,2}</string></dict>
</dict></plist>)");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist);
    SpriteFrame* first = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(first, nullptr);
    // Adding the same sheet again must keep the existing frame objects, so the pointer taken
    // before stays the one the cache returns.
    cache->addSpriteFramesWithFile(plist);
    EXPECT_EQ(cache->getSpriteFrameByName("b.png"), first);

    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    sprite->setAnchorPoint(Vec2());
    scene->addChild(sprite);
    app().step();
    EXPECT_EQ(at(0, 0), kGreen);
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(2, 0), kBlack);
    sprite->setSpriteFrame("a.png");
    app().step();
    EXPECT_EQ(at(1, 1), kRed);

    cache->removeSpriteFramesFromFile(plist);
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    cache->removeSpriteFramesFromFile(app().dataFolder() + "never.plist"); // skipped quietly
}

TEST_F(SpriteTest, ASharedSheetStaysUntilItsLastOwnerReleasesIt) {
    writePicture("shared.png", picture(2, 2, {kRed, kRed, kRed, kRed}));
    // This sheet leaves out offset, sourceSize and the metadata size; a frame rectangle and a
    // texture name are enough to load it.
    const std::string plist = writeText("shared.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>s.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>shared.png</string></dict>
</dict></plist>)");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    auto loaded = [&] { return cache->getSpriteFrameByName("s.png") != nullptr; };

    // The owners count 1, then 2, then 1 after the first release, so the frames go only when the
    // second release brings the count to 0.
    cache->retainSpriteFramesWithFile(plist);
    cache->retainSpriteFramesWithFile(plist);
    cache->releaseSpriteFramesFromFile(plist);
    EXPECT_TRUE(loaded()) << "one owner is left";
    cache->releaseSpriteFramesFromFile(plist);
    EXPECT_FALSE(loaded());
    // The count has to stay at 0 here. If it fell to -1, the retain below would only bring it back
    // to 0.
    cache->releaseSpriteFramesFromFile(plist); // nothing left to release
    cache->retainSpriteFramesWithFile(plist);
    EXPECT_TRUE(loaded()) << "a release beyond the owners keeps no debt";

    // Removing takes the frames from every owner; a later retain starts afresh.
    cache->retainSpriteFramesWithFile(plist);
    // Two owners are counted at this point. If removal left that count in place, the retain and
    // single release below would end at 2 and the frames would stay loaded.
    cache->removeSpriteFramesFromFile(plist);
    EXPECT_FALSE(loaded());
    cache->retainSpriteFramesWithFile(plist);
    cache->releaseSpriteFramesFromFile(plist);
    EXPECT_FALSE(loaded());

    // A sheet added without a retain goes with the first release.
    cache->addSpriteFramesWithFile(plist);
    cache->releaseSpriteFramesFromFile(plist);
    EXPECT_FALSE(loaded());
    // A missing sheet counts no owner.
    cache->retainSpriteFramesWithFile(app().dataFolder() + "never.plist");
    cache->releaseSpriteFramesFromFile(app().dataFolder() + "never.plist");
}

TEST_F(SpriteTest, UnusedTexturesArePurgedWhileUsedOnesStay) {
    Sprite* kept = Sprite::create(writePicture("kept.png", picture(1, 1, {kRed})));
    scene->addChild(kept);
    // This sprite gets no parent, so only the pool keeps it, and with it the use of its texture,
    // until the frame ends.
    Sprite::create(writePicture("dropped.png", picture(1, 1, {kGreen})));
    app().step(); // the frame drains the pool
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey(app().dataFolder() + "kept.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(app().dataFolder() + "dropped.png"), nullptr);
    // Removal by key goes ahead although the kept sprite is still in the scene, unlike the purge,
    // which goes by use. The count of 0 also shows that no other entry was left.
    TextureCache::getInstance()->removeTextureForKey(app().dataFolder() + "kept.png");
    EXPECT_EQ(TextureCache::getInstance()->count(), 0u);
}

TEST_F(SpriteTest, BadSheetsLogOneLineAndAddNothing) {
    writeText("broken.plist", "<plist><dict><key>frames</key>");
    writeText("notexture.plist", R"(<plist version="1.0"><dict><key>frames</key><dict>
      <key>x.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict></dict>
      <key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict></dict></plist>)");
    // The three names fail at different stages: no file, XML that breaks off, and a readable sheet
    // whose picture does not exist. The last must not leave x.png behind.
    for (const char* name : {"missing.plist", "broken.plist", "notexture.plist"}) {
        pixelprobe::LogLines log;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(app().dataFolder() + name);
        EXPECT_EQ(log.count(), 1u) << name;
    }
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("x.png"), nullptr);
}

TEST_F(SpriteTest, BlendFunctionIsPerSprite) {
    LayerColor* garment = LayerColor::create(Color4B{200, 100, 50, 255}, 4, 4);
    scene->addChild(garment);
    Sprite* wrinkle = Sprite::create(writePicture("grey.png", picture(1, 1, {{128, 128, 128, 255}})));
    wrinkle->setAnchorPoint(Vec2());
    // The single grey pixel repeats over columns 0 and 1 of the garment, which leaves column 3 as
    // the uncovered part to compare with.
    wrinkle->setTextureRect(Rect(0, 0, 2, 4));
    // The result is source times destination plus destination times (1 - source alpha). For opaque
    // grey the second part is 0, so red becomes 200 * 128 / 255, about 100.
    wrinkle->setBlendFunc({BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha});
    garment->addChild(wrinkle);
    app().step();
    EXPECT_TRUE(colorNear(at(0, 0), {100, 50, 25, 255}));
    EXPECT_TRUE(colorNear(at(3, 0), {200, 100, 50, 255}));
    // Opacity has to scale the source colour as well as its alpha: 0 * 200 + 200 * (1 - 0) leaves
    // 200. With alpha alone at 0 the grey would be added on top.
    wrinkle->setOpacity(0);
    app().step();
    EXPECT_TRUE(colorNear(at(0, 0), {200, 100, 50, 255}));
}

TEST_F(SpriteTest, LayerColorFillsItsContentWithOpacityAndTint) {
    LayerColor* layer = LayerColor::create(Color4B{255, 0, 0, 128}, 10, 5);
    // The position is the layer's lower left corner, not its middle as with a sprite. It covers
    // columns 2 to 11 and rows 3 to 7, so column 12 and row 8 are the first ones outside.
    layer->setPosition(2, 3);
    scene->addChild(layer);
    app().step();
    EXPECT_TRUE(colorNear(at(2, 3), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(11, 7), {128, 0, 0, 255}));
    EXPECT_EQ(at(12, 7), kBlack);
    EXPECT_EQ(at(2, 8), kBlack);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // Each cell has its own colour: the channel tells the row and the value tells the column, so a
    // misplaced slice shows up as a wrong colour.
    const Color4B c1{10, 0, 0, 255}, c2{20, 0, 0, 255}, c3{30, 0, 0, 255};
    const Color4B m1{0, 10, 0, 255}, m2{0, 20, 0, 255}, m3{0, 30, 0, 255};
    const Color4B b1{0, 0, 10, 255}, b2{0, 0, 20, 255}, b3{0, 0, 30, 255};
    const std::string file = writePicture("nine.png", picture(3, 3, {c1, c2, c3, m1, m2, m3, b1, b2, b3}));
    // The second rectangle marks the centre pixel as the part that stretches, which leaves a
    // border of one pixel on each side.
    NineSliceSprite* nine = NineSliceSprite::create(file, Rect(), Rect(1, 1, 1, 1));
    ASSERT_NE(nine, nullptr);
    // Without nearest sampling the stretched cells would blend with their neighbours and the exact
    // colour checks would fail.
    nine->getTexture()->setAliasTexParameters();
    nine->setAnchorPoint(Vec2());
    // The borders keep their one pixel, so the middle grows to 6 - 2 = 4 columns and 5 - 2 = 3
    // rows.
    nine->setContentSize(Size(6, 5));
    scene->addChild(nine);
    app().step();
    // Top row of the picture is the top of the node.
    EXPECT_EQ(at(0, 4), c1);
    EXPECT_EQ(at(5, 4), c3);
    EXPECT_EQ(at(0, 0), b1);
    EXPECT_EQ(at(5, 0), b3);
    for (int x = 1; x <= 4; ++x) {
        EXPECT_EQ(at(x, 4), c2) << x;
        EXPECT_EQ(at(x, 2), m2) << x;
    }
    EXPECT_EQ(at(0, 2), m1);
    EXPECT_EQ(at(6, 2), kBlack);
    nine->setColor(Color3B::black());
    app().step();
    EXPECT_EQ(at(3, 2), kBlack);
}

} // namespace
