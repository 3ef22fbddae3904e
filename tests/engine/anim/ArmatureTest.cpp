/*
 * Plays armature movements described in a JSON file and checks the resulting events, poses, sizes
 * and pixels. SetUp writes the file to a temporary asset folder and registers it with the shared
 * data manager. box() then creates an armature that reports its movement events to the events
 * list, and step() advances an armature by tenths of a second, one animation frame each. TearDown
 * empties the shared data manager and sprite frame cache, which would otherwise carry their
 * contents into the next test.
 */
#include <gtest/gtest.h>

#include "TempAssetFolder.h"
#include "TestArmatures.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/PixelProbe.h"

using namespace engine;
using pixelprobe::LogLines;
using pixelprobe::pixelAt;

namespace {

const Color4B kBlue{0, 0, 255, 255};

class ArmatureTest : public testing::Test {
protected:
    void SetUp() override {
        assets.write("Minigames/Box/BoxAni.json", boxArmatureJson());
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFile("Minigames/Box/BoxAni.json"));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->removeAll();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    // Logs each event as "movement:type". The numbers in the tests are the enum's values: 0 when a
    // movement starts, 1 when it completes and 2 at the end of each pass of a loop. A test that
    // sets its own movement callback replaces this one, and events then stays without new entries.
    Armature* box() {
        Armature* armature = Armature::create("Box");
        EXPECT_NE(armature, nullptr);
        armature->getAnimation()->setMovementEventCallback(
            [this](Armature*, MovementEventType type, const std::string& movement) {
                events.push_back(movement + ":" + std::to_string(static_cast<int>(type)));
            });
        return armature;
    }
    // Calls update() directly, so no scene or director is needed.
    static void step(Armature* armature, int tenths) {
        for (int i = 0; i < tenths; ++i) {
            armature->update(0.1f);
        }
    }

    // Destroyed after TearDown has run, so the folder outlasts the data registered from it.
    TempAssetFolder assets;
    std::vector<std::string> events;
};

TEST_F(ArmatureTest, RegisteringIsIdempotentAndRemovingForgetsTheArmatures) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // The new content is not valid JSON, so a second read would fail. The call returns true
    // because the path is already registered.
    assets.write("Minigames/Box/BoxAni.json", "changed: not read again");
    EXPECT_TRUE(manager->addArmatureFile("Minigames/Box/BoxAni.json"));
    ASSERT_NE(manager->getArmatureData("Star"), nullptr);

    Armature* kept = Armature::create("Box");
    manager->removeArmatureFile("Minigames/Box/BoxAni.json");
    // Removing a file that was never added is harmless: the calls after it still behave as they
    // should.
    manager->removeArmatureFile("Minigames/Never/Loaded.json");
    EXPECT_EQ(manager->getArmatureData("Box"), nullptr);
    kept->getAnimation()->play("idle"); // made before the removal: keeps its data
    EXPECT_EQ(kept->getAnimation()->getCurrentMovementName(), "idle");

    // Started only now, so it counts just the line from the failed create.
    LogLines log;
    EXPECT_EQ(Armature::create("Box"), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(ArmatureTest, BrokenOrMissingFilesLogOneLineAndRegisterNothing) {
    // In order: empty text, unfinished JSON, a root that is not an object, armatures that are no
    // list, a zero frame rate, an armature without a name, a parent that is no bone, a movement
    // for an unknown bone, a display index of -5, and a loop flag that is no boolean.
    const char* cases[] = {
        "",
        "{",
        "[]",
        R"({"armatures": 3})",
        R"({"frameRate": 0, "armatures": []})",
        R"({"armatures": [{"bones": []}]})",
        R"({"armatures": [{"name": "A", "bones": [{"name": "b", "parent": "c"}]}]})",
        R"({"armatures": [{"name": "A", "movements": [{"name": "m", "bones": {"x": []}}]}]})",
        R"({"armatures": [{"name": "A", "bones": [{"name": "b"}], "movements": [{"name": "m", "bones": {"b": [{"display": -5}]}}]}]})",
        R"({"armatures": [{"name": "A", "movements": [{"name": "m", "loop": "yes"}]}]})"};
    int n = 0;
    for (const char* text : cases) {
        const std::string file = "bad/" + std::to_string(n++) + ".json";
        assets.write(file, text);
        // A fresh counter for each case, so that one case logging twice cannot make up for another
        // that logs nothing.
        LogLines log;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFile(file)) << text;
        EXPECT_EQ(log.count(), 1u) << text;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->isArmatureFileAdded(file));
    }
    LogLines log;
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFile("bad/none.json"));
    EXPECT_EQ(log.count(), 1u);
    // Several of the cases name their armature "A" and go wrong only further in. A null result
    // shows that a failed file leaves no half-read armature behind.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("A"), nullptr);
}

TEST_F(ArmatureTest, MinusOneTakesTheMovementsOwnLoopAndBlend) {
    Armature* armature = box();
    ArmatureAnimation* animation = armature->getAnimation();
    // The second argument is the blend length in frames and the third the loop flag. With -1 for
    // both, "open" takes its own values: two frames of blend and no loop.
    animation->play("open", -1, -1);
    EXPECT_FALSE(animation->isLooping());
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), -2); // two frames of blend first
    animation->play("idle", -1, -1);
    EXPECT_TRUE(animation->isLooping());
    animation->play("idle", 0, 0);
    EXPECT_FALSE(animation->isLooping());
    // Explicit values win over the movement's own: "open" loops here although it does not by
    // itself. Without a blend it starts at frame 0 rather than at a negative frame.
    animation->play("open", 0, 1);
    EXPECT_TRUE(animation->isLooping());
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 0);
}

TEST_F(ArmatureTest, PlaysByIndexInTheFilesOrder) {
    Armature* armature = box();
    armature->getAnimation()->playByIndex(2);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "shake");
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementIndex(), 2);
    armature->getAnimation()->playByIndex(0);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "idle");
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 3u);
}

TEST_F(ArmatureTest, UnknownMovementsLogAndChangeNothing) {
    Armature* armature = box();
    armature->getAnimation()->play("idle");
    LogLines log;
    armature->getAnimation()->play("dance");
    // With three movements the valid indices are 0 to 2, so 3 and -1 test both ends of the range.
    armature->getAnimation()->playByIndex(3);
    armature->getAnimation()->playByIndex(-1);
    EXPECT_EQ(log.count(), 3u);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "idle");
}

TEST_F(ArmatureTest, MovementEventsStartCompleteOnceAndLoopCompleteEachPass) {
    Armature* armature = box();
    armature->getAnimation()->play("open"); // 2 frames of blend + 4 frames
    // Five of the six frames are over: two of blend and three of the movement. The sixth completes
    // it.
    step(armature, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"open:0"}));
    step(armature, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"open:0", "open:1"}));
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "open"); // kept after completing
    // A completed movement stays current but no longer advances, so no second completion may
    // follow.
    step(armature, 10);
    EXPECT_EQ(events.size(), 2u);

    events.clear();
    armature->getAnimation()->play("shake");
    // Ten frames take the loop past its end twice. Each pass reports type 2, and type 1 never
    // comes, since a loop does not complete.
    step(armature, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"shake:0", "shake:2", "shake:2"}));
}

TEST_F(ArmatureTest, ACallbackMayPlayTheNextMovementOrBeCleared) {
    Armature* armature = box();
    ArmatureAnimation* animation = armature->getAnimation();
    int presses = 0;
    // Replaces the callback set by box(). It starts "idle" while the completion of "open" is still
    // being reported, so the animation must not overwrite the new movement once the callback
    // returns.
    animation->setMovementEventCallback([&](Armature* self, MovementEventType type, const std::string& name) {
        if (type == MovementEventType::Complete && name == "open") {
            ++presses;
            self->getAnimation()->play("idle");
        }
    });
    animation->play("open", 0, 0);
    step(armature, 4);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(animation->getCurrentMovementName(), "idle");

    animation->play("open", 0, 0);
    animation->setMovementEventCallback(nullptr);
    // Twice the length of "open", so it completes with no callback set. Nothing starts "idle" this
    // time, and "open" stays current.
    step(armature, 8);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(animation->getCurrentMovementName(), "open");
}

TEST_F(ArmatureTest, ACompletedMovementMayRemoveItsArmatureDuringTheFrame) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Armature* armature = box();
    scene->addChild(armature);
    armature->getAnimation()->play("open", 0, 0);
    armature->getAnimation()->setMovementEventCallback(
        [](Armature* self, MovementEventType type, const std::string&) {
            if (type == MovementEventType::Complete) {
                self->removeFromParent();
            }
        });
    // 30 frames of 1/60 s make 0.5 s, more than the 0.4 s that "open" takes without a blend. The
    // removal thus happens inside the armature's own update, during the director's walk over the
    // scene.
    for (int frame = 0; frame < 30; ++frame) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_TRUE(scene->getChildren().empty());
    // Comes last because the scene is read through a raw pointer above. The director is shared, so
    // without the reset this scene would still be running in the next test.
    director->reset();
}

TEST_F(ArmatureTest, StopFreezesAndForgetsTheMovement) {
    Armature* armature = box();
    armature->getAnimation()->play("shake");
    step(armature, 1);
    armature->getAnimation()->stop();
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "");
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    // Ten frames would have brought loop events had the movement gone on; only the start from
    // before the stop is in the list.
    step(armature, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"shake:0"}));
}

TEST_F(ArmatureTest, FrameEventsFireAtTheirFrame) {
    Armature* armature = box();
    std::vector<std::string> frameEvents;
    armature->getAnimation()->setFrameEventCallback(
        [&](Armature*, const std::string& event, const std::string& movement) {
            frameEvents.push_back(movement + ":" + event);
        });
    armature->getAnimation()->play("open", 0, 0);
    step(armature, 1);
    EXPECT_TRUE(frameEvents.empty());
    // The event sits on frame 2. Without a blend, two steps reach it exactly, and it fires on
    // arrival.
    step(armature, 1);
    EXPECT_EQ(frameEvents, (std::vector<std::string>{"open:pop"}));
}

TEST_F(ArmatureTest, KeysTweenOrHoldAndBlendingStartsFromThePresentPose) {
    Armature* armature = box();
    ArmatureAnimation* animation = armature->getAnimation();
    animation->play("open", 0, 0);
    // Halfway through the four frames, the lid has gone from y 30 to 40 on its way to 50, and its
    // alpha is at half of 255. The display index is not tweened: it changes at its key.
    step(armature, 2);
    EXPECT_NEAR(animation->getPose()[1].y, 40, 1e-4);
    EXPECT_NEAR(animation->getPose()[1].alpha, 127.5f, 1e-3);
    EXPECT_EQ(animation->getPose()[0].display, 1);
    step(armature, 2);
    EXPECT_EQ(animation->getPose()[1].display, -1);

    animation->play("shake", 0, 1);
    // The rotation stays at 0 for two frames and jumps to 30 on the third. A tween would give a
    // value in between here.
    step(armature, 2);
    EXPECT_FLOAT_EQ(animation->getPose()[0].rotation, 0); // held: no tween after frame 0
    step(armature, 1);
    EXPECT_FLOAT_EQ(animation->getPose()[0].rotation, 30);

    // Blend from the lid at y 50 (the end of "open") to the setup y 30 of "idle" over 2 frames.
    animation->play("open", 0, 0);
    step(armature, 4);
    animation->play("idle", 2, 1);
    // One of the two blend frames is over, so the lid is halfway from 50 to 30, at 40.
    step(armature, 1);
    EXPECT_NEAR(animation->getPose()[1].y, 40, 1e-4);
    step(armature, 1);
    EXPECT_NEAR(animation->getPose()[1].y, 30, 1e-4);
}

TEST_F(ArmatureTest, ContentSizeIsCentredOnTheOriginWhenGiven) {
    Armature* armature = box();
    EXPECT_EQ(armature->getContentSize(), Size(100, 60));
    EXPECT_EQ(armature->getAnchorPoint(), Vec2(0.5f, 0.5f));
    armature->setPosition(200, 100);
    // The size is centred on the position: 200 - 100 / 2 = 150 and 100 - 60 / 2 = 70 give the
    // lower-left corner.
    EXPECT_EQ(armature->getBoundingBox(), Rect(150, 70, 100, 60));
}

TEST_F(ArmatureTest, ContentSizeIsTheBoxAroundTheDisplaysOtherwise) {
    Armature* star = Armature::create("Star");
    ASSERT_NE(star, nullptr);
    // 20 x 10 centred at (10, 5): from (0, 0) to (20, 10), so the origin is the lower-left corner.
    EXPECT_EQ(star->getContentSize(), Size(20, 10));
    EXPECT_EQ(star->getAnchorPoint(), Vec2(0, 0));
    star->setPosition(50, 50);
    // A child placed at content size x anchor sits on the armature's origin.
    Node* child = Node::create();
    const Size size = star->getContentSize();
    // With an anchor of (0, 0) this product is (0, 0). Writing it out keeps the placement in the
    // form that also works for a centred armature.
    child->setPosition(size.width * star->getAnchorPoint().x, size.height * star->getAnchorPoint().y);
    star->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(50, 50));
}

TEST_F(ArmatureTest, DrawsTheFramesOfTheShownDisplays) {
    RefPtr<Texture> picture = Texture::createWithImage(pixelprobe::solidImage(4, 4, kBlue));
    // The frame is 4 x 4, but the display is drawn at its own 20 x 10, so the picture is stretched
    // to fill it.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(picture.get(), Rect(0, 0, 4, 4)),
                                                    "star.png");
    Armature* star = Armature::create("Star");
    star->setPosition(10, 10);
    RefPtr<Texture> target = Texture::createEmpty(64, 32);
    Renderer renderer(target.get(), Renderer::flipRows(32));
    // Visited directly with an identity transform, so the armature's position is also its place in
    // the target.
    star->visit(renderer, AffineTransform::identity());
    // Drawn over (10..30, 10..20) of the target: rows 12..21 from the top.
    EXPECT_EQ(pixelAt(*target, 20, 16), kBlue);
    // x = 35 lies right of the display's edge at 30, so the target keeps its transparent black.
    EXPECT_EQ(pixelAt(*target, 35, 16), (Color4B{0, 0, 0, 0}));
}

// A game armature with its own create, as the mini-games make them.
class Crate : public Armature {
public:
    // Hands both arguments to the constructor through createObject(), which gives null when the
    // armature's name is unknown.
    static Crate* create(const std::string& name, int state) { return createObject<Crate>(name, state); }
    int state() const { return _state; }

protected:
    Crate(const std::string& name, int state) : Armature(name), _state(state) {}
    // The constructor is protected, so createObject() has to be a friend to call it. Outside code
    // has to go through create().
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    int _state;
};

TEST_F(ArmatureTest, SubclassesHaveTheirOwnCreate) {
    Crate* crate = Crate::create("Box", 1);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->state(), 1);
    crate->getAnimation()->playByIndex(1);
    EXPECT_EQ(crate->getAnimation()->getCurrentMovementName(), "open");
    // The failure is logged once and returns null, just as for a plain Armature.
    LogLines log;
    EXPECT_EQ(Crate::create("Nope", 0), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

} // namespace
