/*
 * Checks how a skeleton built from the door data is posed, tinted, skinned and given its
 * attachments. Each test gets its own skeleton from the fixture, and poseAt brings it to one
 * moment of the "open" animation before bones or slots are read. Both are read by index, in the
 * order of the JSON: bones are root 0, door 1 and lamp 2, slots are frame 0, door 1 and lamp 2.
 */
#include <gtest/gtest.h>

#include "TestSkeletons.h"
#include "engine/anim/Skeleton.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-4f;

void expectPoint(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class SkeletonPoseTest : public testing::Test {
protected:
    Skeleton skeleton{doorSkeletonData()};
    // Must stay declared after skeleton: members are initialised in order, and this one is looked
    // up in the skeleton's data.
    const SkeletonAnimationData& open = *skeleton.data().findAnimation("open");

    void poseAt(float time) {
        // Starting from the setup pose keeps one call from building on the last, so a test can
        // sample several times in turn.
        skeleton.setToSetupPose();
        skeleton.applyAnimation(open, time);
        skeleton.updateWorldTransforms();
    }
    const std::string* lampAttachment() const { return skeleton.slots()[2].attachment; }
};

TEST_F(SkeletonPoseTest, SetupPoseChainsBonesAndTurnsClockwise) {
    const auto& bones = skeleton.bones();
    // No update is called first: a newly built skeleton must already have its world transforms.
    expectPoint(bones[1].world.apply({0, 0}), {10, 0});
    // The lamp sits 100 up the door and is turned 90 degrees clockwise: its x axis points down.
    expectPoint(bones[2].world.apply({0, 0}), {10, 100});
    expectPoint(bones[2].world.apply({1, 0}), {10, 99});
}

TEST_F(SkeletonPoseTest, TimelinesInterpolateOrHoldRelativeToTheSetupPose) {
    struct Case {
        float time;
        Vec2 doorPosition;
        float doorRotation;
        Vec2 doorScale;
    };
    // Keys add to the setup position (10, 0) . At 0.25 the move is halfway to its key at 0.5, so x
    // = 10 - 15 = -5, while the scale is a quarter of the way to its key at 1, so x = 1 - 0.5 / 4
    // = 0.875.
    const Case cases[] = {
        {0.0f, {10, 0}, 0, {1, 1}},
        {0.25f, {-5, 5}, 0, {0.875f, 1.25f}}, // stepped rotation holds its first value
        {0.5f, {-20, 10}, 45, {0.75f, 1.5f}},
        {2.0f, {-20, 10}, 45, {0.5f, 2}}, // after the last key the last value holds
    };
    for (const Case& c : cases) {
        poseAt(c.time);
        const Skeleton::Bone& door = skeleton.bones()[1];
        EXPECT_NEAR(door.x, c.doorPosition.x, kTolerance) << c.time;
        EXPECT_NEAR(door.y, c.doorPosition.y, kTolerance) << c.time;
        EXPECT_NEAR(door.rotation, c.doorRotation, kTolerance) << c.time;
        EXPECT_NEAR(door.scaleX, c.doorScale.x, kTolerance) << c.time;
        EXPECT_NEAR(door.scaleY, c.doorScale.y, kTolerance) << c.time;
    }
}

TEST_F(SkeletonPoseTest, SlotTimelinesSwitchAttachmentsAndTint) {
    poseAt(0.1f);
    ASSERT_NE(lampAttachment(), nullptr);
    EXPECT_EQ(*lampAttachment(), "lamp_off");
    poseAt(0.25f);
    ASSERT_NE(lampAttachment(), nullptr);
    EXPECT_EQ(*lampAttachment(), "lamp_on");
    // The tint fades from 1 to 0 over one second, so a quarter of it is gone here.
    EXPECT_NEAR(skeleton.slots()[2].color.g, 0.75f, kTolerance);
    poseAt(0.8f);
    EXPECT_EQ(lampAttachment(), nullptr);
    EXPECT_EQ(skeleton.attachmentOf(2), nullptr);

    skeleton.setToSetupPose();
    ASSERT_NE(lampAttachment(), nullptr);
    EXPECT_EQ(*lampAttachment(), "lamp_off");
}

TEST_F(SkeletonPoseTest, SkinsSwitchOnlyTheSlotsTheyCover) {
    EXPECT_EQ(skeleton.getSkinName(), "default");
    EXPECT_EQ(skeleton.attachmentOf(1)->region, "door_plain");

    ASSERT_TRUE(skeleton.setSkin("001"));
    EXPECT_EQ(skeleton.attachmentOf(1)->region, "door_closed");
    EXPECT_EQ(skeleton.attachmentOf(0)->region, "frame"); // not in "001": the default one

    ASSERT_TRUE(skeleton.setSkin("002"));
    EXPECT_EQ(skeleton.attachmentOf(1)->region, "door_open");

    // An unknown skin is refused and the current one stays in use.
    EXPECT_FALSE(skeleton.setSkin("003"));
    EXPECT_EQ(skeleton.getSkinName(), "002");
    EXPECT_EQ(skeleton.attachmentOf(1)->region, "door_open");
}

TEST_F(SkeletonPoseTest, AttachmentsHangOnTheirBones) {
    ASSERT_TRUE(skeleton.setSkin("002"));
    const SkeletonAttachmentData* door = skeleton.attachmentOf(1);
    // Skin "002" shifts the door by (-20, 50) from its bone at (10, 0), which gives (-10, 50).
    expectPoint(skeleton.attachmentTransform(1, *door).apply({0, 0}), {-10, 50});
}

} // namespace
