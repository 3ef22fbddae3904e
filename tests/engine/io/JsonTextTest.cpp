/*
 * Checks that JSON parsing stops at a fixed nesting depth and reports the byte where it gave up,
 * first through parseJson itself and then through the skeleton, armature and layout readers built
 * for files. Two helpers build text of a chosen depth, from exactly the limit up to 200000 levels.
 */
#include <gtest/gtest.h>
#include <string>

#include "LogCapture.h"
#include "engine/anim/ArmatureJson.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/io/JsonText.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace {

// Arrays inside arrays, `levels` deep in all.
std::string nestedArrays(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

// Objects inside objects under one key, `levels` deep in all.
std::string nestedObjects(int levels) {
    std::string text;
    // Starts at 1 because the innermost "{}" is a level of its own.
    for (int i = 1; i < levels; ++i) {
        text += R"({"a":)";
    }
    return text + "{}" + std::string(static_cast<size_t>(levels - 1), '}');
}

TEST(JsonText, ReadsNestingUpToTheLimit) {
    for (const std::string& text :
         {nestedArrays(engine::kMaxJsonDepth), nestedObjects(engine::kMaxJsonDepth)}) {
        rapidjson::Document document;
        std::string error;
        EXPECT_TRUE(engine::parseJson(text, document, error)) << error;
        EXPECT_FALSE(document.IsNull());
    }
}

// Positions count from 0, so the 513th "[" is at byte 512. Each object level before the innermost
// takes five characters, {"a": in full, which puts the 513th "{" at 512 * 5 = 2560. Text with
// 200000 levels reports the same byte as text just over the limit, so parsing stops there instead
// of going deeper.
TEST(JsonText, RefusesDeeperNestingAndOtherFaultsSayingWhereAndWhy) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {nestedArrays(engine::kMaxJsonDepth + 1), "nested deeper than 512 levels at byte 512"},
        {nestedArrays(200000), "nested deeper than 512 levels at byte 512"},
        {nestedObjects(200000), "nested deeper than 512 levels at byte 2560"},
        {"", "The document is empty at byte 0"},
        {"[1,]", "Invalid value at byte 3"},
        {"[1] 2", "The document root must not be followed by other values at byte 4"},
        {"[NaN]", "Invalid value at byte 1"},
    };
    for (const auto& c : cases) {
        rapidjson::Document document;
        // The document starts as an object, so the null check at the end proves that a failed
        // parse clears what was there before.
        document.SetObject();
        std::string error;
        EXPECT_FALSE(engine::parseJson(c.text, document, error)) << c.text.substr(0, 20);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 20);
        EXPECT_TRUE(document.IsNull());
    }
}

// Every reader of JSON files keeps to the limit and says so in one line.
TEST(JsonText, EveryFileReaderRefusesDeepNesting) {
    const std::string deep = "{\"root\":" + nestedObjects(200000) + "}";
    std::string error;
    EXPECT_EQ(engine::parseSkeletonJson(deep, error), nullptr);
    // Only part of the message is compared, which leaves each reader free to add words of its own.
    EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;

    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    error.clear();
    EXPECT_FALSE(engine::parseArmatureJson(deep, armatures, error));
    EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;

    LogCapture log;
    engine::ui::Widget* root = engine::ui::LayoutLoader::loadFromText(deep, "deep.json");
    // The layout loader differs from the other two readers: on failure it still returns a widget,
    // one without children, and reports the fault through the log, with the file name it was
    // given.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getChildren().empty());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("deep.json"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("nested deeper than 512 levels"), std::string::npos) << log.lines()[0];
}

} // namespace
