/*
 * Checks what the skeleton and atlas parsers read from the door example and what they refuse. The
 * good files are compared field by field, including links that the text gives by name or by order
 * and the data holds as indices. The broken ones are short texts with one fault each, and each
 * must fail with a message. A fresh error string per case keeps an earlier message from passing
 * for a new one.
 */
#include <gtest/gtest.h>

#include "TestSkeletons.h"
#include "engine/anim/SkeletonAtlas.h"

using namespace engine;

namespace {

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = doorSkeletonData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are held as indices into bones, not as names.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].rotation, 90);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_FLOAT_EQ(data->slots[1].color.r, 1.0f);
    // Colour channels are held from 0 to 1, so an alpha byte of 128 becomes about 0.502.
    EXPECT_NEAR(data->slots[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(data->skins.size(), 3u);
    ASSERT_NE(data->findSkin("002"), nullptr);
    // Attachments are looked up by slot index and attachment name; the region drawn may have
    // another name, as door does here with door_open.
    EXPECT_EQ(data->findSkin("002")->find(1, "door")->region, "door_open");
    const auto* lampOn = data->findSkin("default")->find(2, "lamp_on");
    ASSERT_NE(lampOn, nullptr);
    EXPECT_EQ(lampOn->frame, "lamp_on.png");
    EXPECT_FLOAT_EQ(lampOn->width, 24);

    const auto* open = data->findAnimation("open");
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(open->duration, 1.0f); // the last key
    ASSERT_EQ(open->events.size(), 2u);
    EXPECT_EQ(open->events[0].name, "creak"); // sorted by time
    EXPECT_EQ(open->events[1].intValue, 3);
    EXPECT_EQ(open->events[1].stringValue, "ding");
    EXPECT_FLOAT_EQ(data->findAnimation("stand")->duration, 2.0f);
}

TEST(SkeletonJson, RejectsBrokenFilesWithAReason) {
    // The faults go from the outside in: no JSON or the wrong root, missing or empty bones, a
    // repeated name, unknown parents, bones and slots, then values of the wrong type or form. The
    // last case is valid JSON, but 1e39 is beyond the largest float, about 3.4e38, so it would
    // turn into infinity if it were narrowed unchecked.
    const char* cases[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"bones": []})",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "b", "parent": "missing"}]})",
        R"({"bones": [{"name": "a", "x": "left"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
        R"({"bones": [{"name": "a"}], "skins": {"x": {"nope": {}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"x": {"s": {"p": {}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"nope": {}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "angle": 1, "curve": "bezier"}]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [1, 2]}}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": "soon"}]}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": 3}})",
        R"({"bones": [{"name": "a", "y": 1e39}]})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_EQ(parseSkeletonJson(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SkeletonAtlasParsing, ReadsPagesAndRegions) {
    SkeletonAtlas atlas;
    std::string error;
    ASSERT_TRUE(parseSkeletonAtlas(doorAtlasText(), atlas, error)) << error;
    EXPECT_EQ(atlas.pages, (std::vector<std::string>{"door.png", "door2.png"}));
    ASSERT_NE(atlas.find("door_open"), nullptr);
    // Regions hold the index of their page in pages, counted in file order from 0.
    EXPECT_EQ(atlas.find("door_open")->page, 0);
    EXPECT_EQ(atlas.find("door_open")->rect, Rect(290, 0, 60, 110));
    EXPECT_EQ(atlas.find("lamp_off")->page, 1);
    EXPECT_EQ(atlas.find("none"), nullptr);
}

TEST(SkeletonAtlasParsing, RejectsBrokenLines) {
    // In order: a region before any page, a page with no name, three numbers instead of four, a
    // negative width, an unknown keyword, and a letter where a number belongs.
    const char* cases[] = {"region a 0 0 1 1\n",           "page\n",
                           "page p.png\nregion a 0 0 1\n", "page p.png\nregion a 0 0 -1 1\n",
                           "page p.png\nsquare a\n",       "page p.png\nregion a x 0 1 1\n"};
    for (const char* text : cases) {
        SkeletonAtlas atlas;
        std::string error;
        EXPECT_FALSE(parseSkeletonAtlas(text, atlas, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
