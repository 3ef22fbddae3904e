#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ArmatureJson.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/anim/SkeletonJson.h"
#include "support/FileText.h"

using namespace engine;

namespace {

// The first fenced block opened by `fence` after the line `after` in a file of docs/.
std::string exampleIn(const std::string& doc, const std::string& fence, const std::string& after = "") {
    const std::string all = testsupport::readFileText(std::string(QM_SOURCE_DIR) + "/docs/" + doc);
    const size_t start = all.find(fence + "\n", all.find(after));
    if (start == std::string::npos) {
        return {};
    }
    const size_t body = start + fence.size() + 1;
    return all.substr(body, all.find("```", body) - body);
}

// The examples that asset authors copy from must load as they stand.
TEST(FormatDocs, TheSkeletonExampleAndItsAtlasLoad) {
    std::string error;
    auto skeleton = parseSkeletonJson(exampleIn("skeleton-format.md", "```json"), error);
    ASSERT_TRUE(skeleton) << error;
    EXPECT_NE(skeleton->findAnimation("open"), nullptr);
    EXPECT_NE(skeleton->findSkin("002"), nullptr);

    SkeletonAtlas atlas;
    ASSERT_TRUE(parseSkeletonAtlas(exampleIn("skeleton-format.md", "```", "## The atlas file"), atlas, error))
        << error;
    EXPECT_NE(atlas.find("door_open"), nullptr);
}

TEST(FormatDocs, TheArmatureExampleLoads) {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::string error;
    ASSERT_TRUE(parseArmatureJson(exampleIn("armature-format.md", "```json"), armatures, error)) << error;
    ASSERT_EQ(armatures.size(), 1u);
    EXPECT_EQ(armatures[0]->findMovement("idle"), 1);
    EXPECT_FLOAT_EQ(armatures[0]->movements[1].duration, 36); // 1.5 s at 24 frames per second
}

} // namespace
