/*
 * Takes a screen off the running scene and puts it back, then checks that the animations on it go
 * on from where they stood. The fixture registers the armature, starts the director and hangs the
 * screen in the scene; run drives whole frames through the director, so the nodes are updated by
 * the engine and not by the test. The screen is held by a RefPtr because its parent lets go of it
 * in takeOutAndBack while frames go on.
 */
#include <gtest/gtest.h>

#include "TempAssetFolder.h"
#include "TestArmatures.h"
#include "TestSkeletons.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/anim/TrackEntry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A screen kept alive while it is off the scene, as the working day keeps
// its hall: taken out with clean-up and added again, its animations play on.
class Reentering : public testing::Test {
protected:
    void SetUp() override {
        assets.write("skeleton/door/door.json", doorSkeletonJson());
        assets.write("skeleton/door/door.atlas", doorAtlasText());
        assets.write("Minigames/Box/BoxAni.json", boxArmatureJson());
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFile("Minigames/Box/BoxAni.json"));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        screen = Node::create();
        scene->addChild(screen.get());
    }
    void TearDown() override {
        screen = nullptr;
        Director::getInstance()->reset();
        ArmatureDataManager::getInstance()->removeAll();
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 0.1 s gives 6
        // frames, 0.5 s gives 30.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    void takeOutAndBack() {
        screen->removeFromParentAndCleanup(true);
        run(0.5f);
        scene->addChild(screen.get());
    }

    TempAssetFolder assets;
    Scene* scene = nullptr;
    RefPtr<Node> screen;
};

} // namespace

TEST_F(Reentering, ASkeletonPlaysOnAfterItsScreenComesBack) {
    SkeletonNode* door = SkeletonNode::create("skeleton/door/door.json", "skeleton/door/door.atlas");
    screen->addChild(door);
    door->setAnimation(0, "stand", true);
    run(0.5f);
    takeOutAndBack();
    run(0.5f);
    // Two runs of 0.5 s make 1.0; counting the half second outside would give 1.5, and a restart
    // 0.5. The tolerance is three frames.
    EXPECT_NEAR(door->getCurrent(0)->getTrackTime(), 1.0f, 0.05f) << "no time passes while it is out";
}

TEST_F(Reentering, AnArmaturePlaysOnAfterItsScreenComesBack) {
    Armature* box = Armature::create("Box");
    ASSERT_NE(box, nullptr);
    screen->addChild(box);
    box->getAnimation()->play("idle", -1, 1);
    run(0.1f);
    const float before = box->getAnimation()->getCurrentFrame();
    takeOutAndBack();
    run(0.1f);
    // Strictly greater, because a movement restarted on return would, after the same 0.1 s, only
    // be back at the frame it had before.
    EXPECT_GT(box->getAnimation()->getCurrentFrame(), before);
}
