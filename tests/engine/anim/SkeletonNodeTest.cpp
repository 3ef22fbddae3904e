/*
 * Drives SkeletonNode from files to pixels: loading, tracks, skins, tint, scale, touch and
 * listeners. The fixture writes two skeletons to a temporary folder: door for the track and event
 * tests, and mark, a single coloured square, where one pixel tells which region was drawn and
 * where. Most tests call update by hand and draw through render; those about the scheduler run a
 * scene on the director instead. Failures are measured in log lines, so a LogLines is opened just
 * before the calls it should count. Director and texture cache are shared by the whole process,
 * hence TearDown clears both.
 */
#include <gtest/gtest.h>

#include "TempAssetFolder.h"
#include "TestSkeletons.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "support/PixelProbe.h"

using namespace engine;
using pixelprobe::LogLines;
using pixelprobe::pixelAt;

namespace {

const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
// What an untouched pixel of a fresh target reads as, so it stands for nothing drawn.
const Color4B kClear{0, 0, 0, 0};

// A page of two 8 x 8 squares: red at the left, green at the right.
ImageData twoSquarePage() {
    ImageData page = pixelprobe::solidImage(16, 8, kRed);
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            // Rows of 16 pixels, four bytes each: x 8 in row 1 starts at byte (16 + 8) * 4 = 96.
            uint8_t* p = &page.rgba[(y * 16 + x) * 4];
            p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
        }
    }
    return page;
}

// One bone, one slot showing an 8 x 8 square centred 10 to the right of the origin.
const char* kMarkerSkeleton = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "mark", "bone": "root", "attachment": "mark" } ],
  "skins": {
    "default": { "mark": { "mark": { "region": "red", "x": 10, "y": 0 } } },
    "green": { "mark": { "mark": { "region": "green", "x": 10, "y": 0 } } }
  },
  "animations": {
    "idle": { "duration": 1 },
    "fade": { "slots": { "mark": { "color": [ { "time": 0, "color": "ffffff00" }, { "time": 1, "color": "ffffffff" } ] } } }
  }
})";

class SkeletonNodeTest : public testing::Test {
protected:
    void SetUp() override {
        assets.write("skeleton/door/door.json", doorSkeletonJson());
        assets.write("skeleton/door/door.atlas", doorAtlasText());
        // Plain colours will do for the door, as no test looks at its pixels; the size still
        // leaves room for its regions, such as door_open, which ends at x 350.
        assets.writePicture("skeleton/door/door.png", pixelprobe::solidImage(400, 200, kRed));
        assets.writePicture("skeleton/door/door2.png", pixelprobe::solidImage(32, 32, kGreen));
        assets.write("skeleton/mark/mark.json", kMarkerSkeleton);
        assets.write("skeleton/mark/mark.atlas", "page mark.png\nregion red 0 0 8 8\nregion green 8 0 8 8\n");
        assets.writePicture("skeleton/mark/mark.png", twoSquarePage());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The next test writes its pages under the same names and must not be handed a texture
        // cached by this one.
        TextureCache::getInstance()->removeAllTextures();
    }

    SkeletonNode* door() {
        return SkeletonNode::create("skeleton/door/door.json", "skeleton/door/door.atlas");
    }

    // Draws the node into a fresh 64 x 32 target.
    RefPtr<Texture> render(Node* node) {
        // A new target for each call, so that a pixel shows this drawing alone and nothing left
        // from an earlier one.
        RefPtr<Texture> target = Texture::createEmpty(64, 32);
        Renderer renderer(target.get(), Renderer::flipRows(32));
        // With the identity as parent transform, the node's position counts directly in target
        // pixels.
        node->visit(renderer, AffineTransform::identity());
        return target;
    }

    TempAssetFolder assets;
};

TEST_F(SkeletonNodeTest, PlaysFromItsFilesWithTheTrackApi) {
    SkeletonNode* node = door();
    ASSERT_TRUE(node->isLoaded());
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
    EXPECT_EQ(node->getCurrentAnimationName(0), "");

    TrackEntry* open = node->setAnimation(0, "open", false);
    ASSERT_NE(open, nullptr);
    int completions = 0;
    open->setCompleteListener([&](TrackEntry*) { ++completions; });
    TrackEntry* stand = node->addAnimation(0, "stand", true);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(node->getCurrentAnimationName(0), "open");

    // Four steps of 0.25 s are exactly the 1 s that open lasts, so the queued stand has to take
    // over on the very update that reaches the end.
    for (int i = 0; i < 4; ++i) {
        node->update(0.25f);
    }
    EXPECT_EQ(node->getCurrentAnimationName(0), "stand");
    EXPECT_EQ(node->getCurrent(0), stand);
    for (int i = 0; i < 20; ++i) {
        node->update(0.25f);
    }
    // The listener belongs to the entry of open, not to the track: 5 s of the looping stand, which
    // lasts 2 s, add nothing to the count.
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonNodeTest, UnknownAnimationsAndSkinsLogAndLeaveTheSkeletonAsItWas) {
    SkeletonNode* node = door();
    node->setAnimation(0, "stand", true);
    ASSERT_TRUE(node->setSkin("001"));
    // Opened after the valid calls, so the three lines counted below come from the three refused
    // ones.
    LogLines log;
    EXPECT_EQ(node->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "dance", true), nullptr);
    EXPECT_FALSE(node->setSkin("999"));
    EXPECT_EQ(log.count(), 3u);
    EXPECT_EQ(node->getCurrentAnimationName(), "stand");
    EXPECT_EQ(node->getSkinName(), "001");
}

TEST_F(SkeletonNodeTest, BrokenFilesGiveAnEmptyNodeWithOneLogLine) {
    assets.write("bad/bad.json", R"({"bones": [{"name": "a", "parent": "b"}]})");
    struct Case {
        const char* json;
        const char* atlas;
    };
    // The first case lacks both files and must still log only once; the second has a good atlas,
    // but its bone names a parent that does not exist.
    const Case cases[] = {{"bad/missing.json", "bad/missing.atlas"},
                          {"bad/bad.json", "skeleton/door/door.atlas"}};
    for (const Case& c : cases) {
        LogLines log;
        SkeletonNode* node = SkeletonNode::create(c.json, c.atlas);
        // create hands back a node even when loading fails, so callers need isLoaded to tell the
        // difference.
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isLoaded());
        EXPECT_EQ(log.count(), 1u) << c.json;
        // An empty node takes every call below quietly: the second count shows that none of them
        // adds a line.
        EXPECT_EQ(node->setAnimation(0, "open", false), nullptr);
        EXPECT_FALSE(node->setSkin("001"));
        node->update(1.0f);
        render(node);
        EXPECT_EQ(log.count(), 1u) << c.json;
    }
}

TEST_F(SkeletonNodeTest, ABrokenEmptyOrMissingAtlasStillPlaysButDrawsNothing) {
    // Broken because its region comes before any page line.
    assets.write("skeleton/mark/broken.atlas", "region red 0 0 8 8\n");
    assets.write("skeleton/mark/empty.atlas", "");
    for (const char* atlas :
         {"skeleton/mark/broken.atlas", "skeleton/mark/empty.atlas", "skeleton/mark/none.atlas"}) {
        LogLines log;
        SkeletonNode* node = SkeletonNode::create("skeleton/mark/mark.json", atlas);
        EXPECT_EQ(log.count(), 1u) << atlas;
        ASSERT_TRUE(node->isLoaded());
        int completions = 0;
        // idle has no timelines, only a duration of 1, so it can complete without anything to move
        // or draw.
        node->setAnimation(0, "idle", false)->setCompleteListener([&](TrackEntry*) { ++completions; });
        node->update(1.0f);
        EXPECT_EQ(completions, 1) << atlas;
        // The square would be centred on x 20 + 10 = 30, the very pixel that has to stay clear.
        node->setPosition(20, 16);
        EXPECT_EQ(pixelAt(*render(node), 30, 16), kClear) << atlas;
    }
}

TEST_F(SkeletonNodeTest, DrawsRegionsOfTheCurrentSkinAndMirrorsWithNegativeScale) {
    SkeletonNode* node = SkeletonNode::create("skeleton/mark/mark.json", "skeleton/mark/mark.atlas");
    node->setPosition(32, 16);
    // The square's centre is 10 right of the origin: pixel column 42, row 16 from the top.
    EXPECT_EQ(pixelAt(*render(node), 42, 15), kRed);
    // The mirror image of column 42 about the node at 32; clear now, so that finding the square
    // there after the flip means something.
    EXPECT_EQ(pixelAt(*render(node), 22, 15), kClear);

    // Both skins name the attachment mark, so the slot stays as it is and only the region behind
    // the name changes.
    node->setSkin("green");
    EXPECT_EQ(pixelAt(*render(node), 42, 15), kGreen);

    // The flip is about the node's origin, not the square's middle: the centre moves from 32 + 10
    // to 32 - 10.
    node->setScaleX(-1);
    EXPECT_EQ(pixelAt(*render(node), 22, 15), kGreen);
    EXPECT_EQ(pixelAt(*render(node), 42, 15), kClear);
}

TEST_F(SkeletonNodeTest, SlotColourAndNodeOpacityTintThePicture) {
    SkeletonNode* node = SkeletonNode::create("skeleton/mark/mark.json", "skeleton/mark/mark.atlas");
    node->setPosition(32, 16);
    node->setAnimation(0, "fade", false);
    // The key at time 0 has alpha 0 and must already hold before the first update, or the square
    // would flash up for one frame.
    EXPECT_EQ(pixelAt(*render(node), 42, 15), kClear);
    node->update(0.5f);
    // Halfway the alpha is 127.5 of 255, and red sinks with it as the square is blended over a
    // clear target. The tolerance of 2 takes up the rounding.
    EXPECT_TRUE(pixelprobe::colorNear(pixelAt(*render(node), 42, 15), {128, 0, 0, 128}, 2));
    // Brings the slot to full alpha, so that the clear pixel below can come from the node's
    // opacity alone.
    node->update(0.5f);
    node->setOpacity(0);
    EXPECT_EQ(pixelAt(*render(node), 42, 15), kClear);
    node->setOpacity(255);
    node->setColor({0, 255, 255});
    // Tinting multiplies channel by channel: 255 * 0 for red and 0 * 255 for green and blue leave
    // black, with alpha untouched.
    EXPECT_EQ(pixelAt(*render(node), 42, 15), (Color4B{0, 0, 0, 255})); // red tinted by cyan
}

TEST_F(SkeletonNodeTest, ScaleShrinksTheWholeSkeleton) {
    SkeletonNode* node = SkeletonNode::create("skeleton/mark/mark.json", "skeleton/mark/mark.atlas", 0.5f);
    const Rect bounds = node->getSkeletonBounds();
    // Offset and size both shrink: the centre goes from 10 to 5 and the half width from 4 to 2, so
    // the square spans 3 to 7.
    EXPECT_FLOAT_EQ(bounds.minX(), 3);
    EXPECT_FLOAT_EQ(bounds.maxX(), 7);
    EXPECT_FLOAT_EQ(bounds.size.height, 4);
}

TEST_F(SkeletonNodeTest, WidgetChildrenAreHitThroughTheMirroredTransform) {
    Director* director = Director::getInstance();
    director->setFrameSize(200, 200);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    SkeletonNode* node = door();
    node->setPosition(100, 100);
    node->setScaleX(-1);
    ui::Panel* touchArea = ui::Panel::create();
    touchArea->setContentSize({40, 20});
    touchArea->setPosition(30, 0);
    touchArea->setTouchEnabled(true);
    int taps = 0;
    touchArea->addTouchEventListener(
        [&](Ref*, ui::TouchEventType type) { taps += type == ui::TouchEventType::Ended; });
    node->addChild(touchArea, -1);
    scene->addChild(node);

    // Mirrored, the area lies left of the skeleton: world x from 30 to 70.
    for (Vec2 point : {Vec2(150, 110), Vec2(50, 110)}) {
        director->getEventDispatcher()->dispatchTouch(TouchPhase::Began, point);
        director->getEventDispatcher()->dispatchTouch(TouchPhase::Ended, point);
    }
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(touchArea->hitTest({50, 110}));
    EXPECT_FALSE(touchArea->hitTest({150, 110}));
}

// A game character: its own constructor arguments, its own init building a child.
class Character : public SkeletonNode {
public:
    // Passes the stem to the constructor, since init takes no arguments and has to find it in
    // _stem.
    static Character* create(const std::string& stem) { return createObject<Character>(stem); }
    Node* bubble = nullptr;

    bool init() override {
        // The files have to be loaded before setAnimation, which finds its animation in them.
        // Returning false makes create give nullptr, unlike SkeletonNode::create, which hands back
        // an empty node.
        if (!SkeletonNode::init() || !initWithFiles(_stem + ".json", _stem + ".atlas", 1.0f)) {
            return false;
        }
        bubble = Node::create();
        addChild(bubble, -1);
        setAnimation(0, "stand", true);
        return true;
    }

protected:
    explicit Character(std::string stem) : _stem(std::move(stem)) {}
    // The constructor is protected, so createObject needs this friendship to build a Character.
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    std::string _stem;
};

TEST_F(SkeletonNodeTest, SubclassesLoadInTheirOwnInit) {
    Character* character = Character::create("skeleton/door/door");
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->isLoaded());
    EXPECT_EQ(character->getCurrentAnimationName(), "stand");
    EXPECT_EQ(character->bubble->getParent(), character);
    // Opened after the good character, so the one line belongs to the missing files.
    LogLines log;
    EXPECT_EQ(Character::create("skeleton/none/none"), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(SkeletonNodeTest, TheSchedulerDrivesEventsAndCompletionsWithNothingDrawn) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    SkeletonNode* node = door();
    scene->addChild(node);
    director->runWithScene(scene);

    std::vector<std::string> seen;
    // Events and the completion go into one list, so the final comparison checks their order as
    // well as their number.
    node->setEventListener([&](TrackEntry*, const SkeletonEventData& event) { seen.push_back(event.name); });
    node->setAnimation(0, "open", false)->setCompleteListener([&](TrackEntry*) {
        seen.push_back("complete");
    });

    for (int frame = 0; frame < 14; ++frame) { // 14 / 60 s: before the creak at 0.25 s
        director->mainLoop(1.0f / 60);
    }
    EXPECT_TRUE(seen.empty());
    // Two more frames make 16 / 60 s, about 0.267 s, just past the creak.
    for (int frame = 0; frame < 2; ++frame) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"creak"}));
    // 66 frames in all are 1.1 s, past the 1 s end of open, so the bell and the completion must
    // both have come, once each.
    for (int frame = 0; frame < 50; ++frame) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"creak", "bell", "complete"}));
}

TEST_F(SkeletonNodeTest, AListenerMayRemoveTheNodeItListensTo) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    SkeletonNode* node = door();
    scene->addChild(node);
    director->runWithScene(scene);
    bool removed = false;
    // The removal happens inside the node's own update and drops the scene's hold on it. The
    // listener still writes its flag afterwards, so the runtime must keep node, entry and listener
    // alive until the callback returns.
    node->setAnimation(0, "blink", false)->setCompleteListener([&](TrackEntry*) {
        node->removeFromParent();
        removed = true;
    });
    for (int frame = 0; frame < 40; ++frame) {
        director->mainLoop(1.0f / 60);
    }
    // Shows that the callback ran at all; the test does not touch node again, as it may be gone by
    // now.
    EXPECT_TRUE(removed);
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace

// Attachments placed or scaled far beyond any screen by the file are drawn
// within the target's limits: nowhere, and without overflowing on the way.
TEST_F(SkeletonNodeTest, OutOfRangeNumbersInTheFileDrawNothingOutOfPlace) {
    // Numbers that fit a float but not what follows: 3e38 is close to the float limit of about
    // 3.4e38, so a little more scaling gives infinity, and 1e30 is far beyond an int, where the
    // conversion is undefined in C++. -2e9 still fits an int, but lies near its lower end of about
    // -2.147e9.
    const char* const attachments[] = {
        R"("x": 3e38, "y": -3e38)",
        R"("x": -2e9, "y": 0)",
        R"("x": 1e30, "y": 1e30, "rotation": 1e30)",
    };
    for (const char* fields : attachments) {
        // A file of its own each: skeleton files are parsed once while in use.
        const std::string name = "skeleton/far/" + std::to_string(&fields - attachments);
        assets.write(name + ".json", std::string(R"({"bones": [{"name": "root"}],
            "slots": [{"name": "mark", "bone": "root", "attachment": "mark"}],
            "skins": {"default": {"mark": {"mark": {"region": "red", )") +
                                         fields + "}}}}}");
        assets.write(name + ".atlas", "page mark.png\nregion red 0 0 8 8\n");
        assets.writePicture("skeleton/far/mark.png", twoSquarePage());
        SkeletonNode* node = SkeletonNode::create(name + ".json", name + ".atlas");
        node->setPosition(32, 16);
        const RefPtr<Texture> target = render(node);
        // Looks at the whole target, because a coordinate that wrapped round could land anywhere.
        // ASSERT stops at the first wrong pixel instead of reporting up to 64 * 32 = 2048 of them.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(pixelAt(*target, x, y), kClear) << fields << " at " << x << "," << y;
            }
        }
    }
}
