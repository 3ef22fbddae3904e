/*
 * Checks loading pictures in the background, from the request to the callback. addImageAsync takes
 * a path and a callback, waitForAsyncLoads waits for the worker without running callbacks, and the
 * next app().step() delivers the texture, or null on failure. The tests therefore wait first and
 * step second.
 */
#include <map>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextureCache.h"

namespace {

using namespace engine;

class TextureLoadTest : public RenderFixture {
protected:
    // Loads still under way are finished and delivered before the base class tears down, so no
    // callback is left over.
    void TearDown() override {
        TextureCache::getInstance()->waitForAsyncLoads();
        app().step();
        RenderFixture::TearDown();
    }
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureLoadTest, AnAsynchronousLoadCompletesOnceOnTheMainThreadAtTheNextFrame) {
    const std::string path = writePicture("opaque.png", pixelprobe::solidImage(5, 3, kRed));
    std::vector<Texture*> first, second;
    cache()->addImageAsync(path, [&](Texture* t) { first.push_back(t); });
    // This request joins the one still pending for the same path; both callbacks must run and get
    // the same texture.
    cache()->addImageAsync(path, [&](Texture* t) { second.push_back(t); });
    cache()->waitForAsyncLoads();
    EXPECT_TRUE(first.empty()) << "never inside the call or on the worker";
    app().step();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_NE(first[0], nullptr);
    EXPECT_EQ(first[0], second[0]) << "one decode, one texture";
    EXPECT_EQ(first[0]->getPixelsWide(), 5);
    EXPECT_TRUE(first[0]->isOpaque());
    EXPECT_EQ(cache()->getTextureForKey(path), first[0]);
    EXPECT_EQ(cache()->addImage(path), first[0]);
    // Further frames must not run a callback that has already been delivered.
    app().step(3);
    EXPECT_EQ(first.size(), 1u);

    // Already cached: it still completes at the next frame, not at once.
    std::vector<Texture*> third;
    cache()->addImageAsync(path, [&](Texture* t) { third.push_back(t); });
    EXPECT_TRUE(third.empty());
    app().step();
    EXPECT_EQ(third, std::vector<Texture*>{first[0]});
}

TEST_F(TextureLoadTest, MissingAndBrokenFilesCompleteWithNull) {
    const std::string broken = writeText("broken.png", "not a picture");
    const std::string translucent = writePicture("soft.png", pixelprobe::solidImage(2, 2, {10, 20, 30, 128}));
    std::map<std::string, std::vector<Texture*>> seen; // completions come in no set order
    const std::string missing = app().dataFolder() + "missing.png";
    for (const std::string& file : {missing, broken, translucent}) {
        // The path is captured by copy because the callbacks run after the loop's list is gone.
        cache()->addImageAsync(file, [&seen, file](Texture* t) { seen[file].push_back(t); });
    }
    cache()->waitForAsyncLoads();
    app().step();
    EXPECT_EQ(seen[missing], std::vector<Texture*>{nullptr});
    EXPECT_EQ(seen[broken], std::vector<Texture*>{nullptr});
    ASSERT_EQ(seen[translucent].size(), 1u);
    ASSERT_NE(seen[translucent][0], nullptr);
    EXPECT_FALSE(seen[translucent][0]->isOpaque());
    // A failed load leaves no entry under its path.
    EXPECT_EQ(cache()->getTextureForKey(broken), nullptr);
}

} // namespace
