/*
 * Tests the helper singleton that the small games share: time text, a forgiving modulo, sound,
 * frame animations, the ad rectangle and the way back to the host. The first two are pure
 * functions and need no fixture. The others run against a headless app whose fixture answers the
 * host's callbacks and records what was played, shown or returned. Leaving the module is the step
 * where order matters, because the result, the scene change and the clean-up of sheets and
 * textures happen over several frames.
 */
#include <string>

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using minitest::MiniGameTest;

namespace {

TEST(MiniGToolsTime, MinutesWithoutLeadingZeroSecondsWithOne) {
    // The cases sit on the edges: 59 is the last value below a minute, 61 needs a padded second,
    // and 3599 is 59 * 60 + 59.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {5, "0:05"}, {59, "0:59"}, {61, "1:01"}, {120, "2:00"}, {3599, "59:59"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MiniGTools::intToTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(MiniGToolsMod, ZeroOrNegativeDivisorGivesZero) {
    // Plain % with a divisor of 0 is undefined in C++, so an empty table's size can be passed here
    // without a check by the caller.
    EXPECT_EQ(MiniGTools::safeMod(7, 0), 0);
    EXPECT_EQ(MiniGTools::safeMod(7, -3), 0);
    EXPECT_EQ(MiniGTools::safeMod(7, 4), 3);
    // In C++ -1 % 4 is -1. The helper wraps it to 3, so the result can serve as an index into four
    // items.
    EXPECT_EQ(MiniGTools::safeMod(-1, 4), 3);
}

TEST_F(MiniGameTest, EmptyOrRefusingSoundHookPlaysNothing) {
    MiniGTools* tools = MiniGTools::getInstance();
    // The host refuses sound at first, and later there is no hook at all. Both have to end the
    // same way, with id 0 for an effect.
    soundOn = false;
    EXPECT_EQ(tools->playEffect(MUSIC_BUTTON), 0u);
    tools->playBgMusic(MUSIC_CAT_BG);
    tools->isSoundEnabledCallback = nullptr;
    EXPECT_EQ(tools->playEffect(MUSIC_BUTTON), 0u);
    // The audio records are checked as well, since a returned 0 alone would not prove that nothing
    // was started.
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_TRUE(audio().musicHistory().empty());
}

TEST_F(MiniGameTest, SoundsComeFromTheModulesOwnTable) {
    MiniGTools* tools = MiniGTools::getInstance();
    const unsigned id = tools->playEffect(MUSIC_CAT_FOUND);
    // An id of 0 means that nothing was played, so it has to be ruled out before the id is looked
    // up and dereferenced.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio().findEffect(id)->path.ends_with("Minigames/Sound/catmiaomiao.ogg"));
    tools->playBgMusic(MUSIC_FISH_BG);
    EXPECT_TRUE(audio().currentMusic().ends_with("Minigames/Sound/fishbg.ogg"));
    EXPECT_TRUE(audio().musicLoops());
    tools->stopAllSound();
    EXPECT_TRUE(audio().currentMusic().empty());
    // A stopped effect stays in the record, so it can still be found by its id.
    EXPECT_TRUE(audio().findEffect(id)->stopped);
}

TEST_F(MiniGameTest, PreloadingTakesEveryRowWithoutAskingTheHost) {
    soundOn = false;
    MiniGTools::getInstance()->preloadAllEffect();
    // Sound is switched off, yet the number of preloaded files equals the rows of the table.
    // Turning sound on later then needs no loading.
    EXPECT_EQ(audio().preloaded().size(), static_cast<size_t>(kMusicDataCount));
}

TEST_F(MiniGameTest, AnimationNeedsAtLeastOneNumberedFrame) {
    // The frames are looked up by name in this cache, so the sheet has to be loaded before an
    // animation is built.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/Fishing/Fishing.plist");
    // Numbering starts at 1 and the count itself is excluded, so a count of 1 leaves no frame to
    // take.
    EXPECT_FALSE(MiniGTools::addAnimation("fish_ani_zengyi_", "test_none", 1));
    EXPECT_FALSE(MiniGTools::addAnimation("no_such_frame_", "test_missing", 99));
    ASSERT_TRUE(MiniGTools::addAnimation("fish_ani_zengyi_", "test_buff", 99));
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation("test_buff");
    ASSERT_NE(animation, nullptr);
    // The sheet holds eight such frames. A count of 99 is only an upper bound, and the missing
    // numbers are no error.
    EXPECT_EQ(animation->getFrames().size(), 8u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    // Only frames below count are taken.
    ASSERT_TRUE(MiniGTools::addAnimation("fish_ani_zengyi_", "test_three", 4));
    // A count of 4 takes frames 1, 2 and 3.
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("test_three")->getFrames().size(), 3u);
    // The cache is shared by the whole process, so the sheet is taken out again for the tests that
    // follow.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("Minigames/Fishing/Fishing.plist");
}

TEST_F(MiniGameTest, NativeAdRectangleIsTheBoundingBoxInWorldSpace) {
    auto* parent = engine::Node::create();
    parent->setPosition(100, 50);
    auto* node = engine::Node::create();
    node->setContentSize(engine::Size(200, 100));
    // The centred anchor puts the lower left corner at (300 - 100, 200 - 50) = (200, 150) in the
    // parent. The parent's offset of (100, 50) moves it to (300, 200), while the size stays as it
    // is.
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(300, 200);
    parent->addChild(node);
    hostScene->addChild(parent);
    MiniGTools::getInstance()->showNativeAd(node);
    ASSERT_EQ(adRects.size(), 1u);
    EXPECT_FLOAT_EQ(adRects[0].origin.x, 300);
    EXPECT_FLOAT_EQ(adRects[0].origin.y, 200);
    EXPECT_FLOAT_EQ(adRects[0].size.width, 200);
    EXPECT_FLOAT_EQ(adRects[0].size.height, 100);
}

TEST_F(MiniGameTest, LeavingTwiceInOneFrameDeliversOneResultAndPopsOnce) {
    openModule();
    // The module's scene lies on top of the host's, so exactly one pop leads back. A second one
    // would remove the host's scene too.
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    MiniGTools::getInstance()->returnGameMainScene(MINI_RESULT_WON);
    // The first result wins; this later call in the same frame is dropped along with its value.
    MiniGTools::getInstance()->returnGameMainScene(MINI_RESULT_NOT_PLAYED);
    app().step(2);
    EXPECT_EQ(results, std::vector<int>{MINI_RESULT_WON});
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(runningScene(), hostScene.get());

    // The next visit may leave again.
    openModule();
    // The guard against leaving twice has to be lifted when the module opens again, or the player
    // could not get out of a second visit.
    MiniGTools::getInstance()->returnGameMainScene(MINI_RESULT_NOT_PLAYED);
    app().step();
    EXPECT_EQ(results, (std::vector<int>{MINI_RESULT_WON, MINI_RESULT_NOT_PLAYED}));
    EXPECT_EQ(runningScene(), hostScene.get());
}

TEST_F(MiniGameTest, LeavingDropsTheGameSheetsAndPurgesUnusedTexturesLater) {
    openModule();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Minigames/HitMouse/hitmouse.plist");
    ASSERT_NE(frames->getSpriteFrameByName("ani_suzi_2s.png"), nullptr);
    auto* textures = engine::TextureCache::getInstance();
    ASSERT_NE(textures->getTextureForKey("Minigames/HitMouse/hitmouse.png"), nullptr);
    MiniGTools::getInstance()->returnGameMainScene(MINI_RESULT_PLAYED);
    // The sprite frames are gone as soon as the call returns, before a frame has been stepped.
    EXPECT_EQ(frames->getSpriteFrameByName("ani_suzi_2s.png"), nullptr);
    // Textures follow some frames later, when the frames that referred to them have been released
    // and they count as unused.
    app().step(3);
    EXPECT_EQ(textures->getTextureForKey("Minigames/HitMouse/hitmouse.png"), nullptr);
}

} // namespace
