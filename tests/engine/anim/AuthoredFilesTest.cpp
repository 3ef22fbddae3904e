#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/ArmatureJson.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/anim/SkeletonJson.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every skeleton, atlas and armature written by hand under assets/anim loads
// with the runtime, and every region a skeleton names is in its atlas.
TEST(AuthoredAnimationFiles, LoadWithTheRuntime) {
    const fs::path root = fs::path(QM_SOURCE_DIR) / "assets" / "anim";
    if (!fs::is_directory(root)) {
        GTEST_SKIP() << "no hand-written animation files yet";
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".json") {
            continue;
        }
        const std::string text = readFile(path);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        if (document.HasParseError() || !document.IsObject()) {
            continue; // not one of ours (particles, tables)
        }
        std::string error;
        if (document.HasMember("armatures")) {
            std::vector<std::shared_ptr<const ArmatureData>> armatures;
            EXPECT_TRUE(parseArmatureJson(text, armatures, error)) << path << ": " << error;
            continue;
        }
        if (!document.HasMember("bones")) {
            continue;
        }
        auto skeleton = parseSkeletonJson(text, error);
        EXPECT_TRUE(skeleton) << path << ": " << error;
        fs::path atlasPath = path;
        atlasPath.replace_extension(".atlas");
        if (!skeleton || !fs::exists(atlasPath)) {
            continue;
        }
        SkeletonAtlas atlas;
        ASSERT_TRUE(parseSkeletonAtlas(readFile(atlasPath), atlas, error)) << atlasPath << ": " << error;
        for (const auto& [skinName, skin] : skeleton->skins) {
            for (const auto& attachments : skin.slots) {
                for (const auto& [name, attachment] : attachments) {
                    EXPECT_TRUE(attachment.region.empty() || atlas.find(attachment.region))
                        << atlasPath << " lacks region " << attachment.region;
                }
            }
        }
    }
}

} // namespace
