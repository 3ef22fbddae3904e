/*
 * These tests follow a path from its two sources: named dots in a layout give the points, and
 * table rows give the steps. readDots() turns the layout into a table of positions by name, and
 * PathList joins it with the rows and returns the steps of one path in Index order. A step whose
 * dot was not read stands at the origin.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Entity/PathList.h"
#include "TableFolder.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/LayoutLoader.h"

namespace {

// Dots at the top level and inside a panel, and one numbered above 20.
constexpr const char* kLayout = R"({"root": {"kind": "Panel", "name": "Panel_Path", "size": [960, 640],
    "children": [
        {"kind": "Widget", "name": "Img_Path_Dot1", "position": [-80, 200]},
        {"kind": "Panel", "name": "Panel_Inner", "position": [500, 500], "children": [
            {"kind": "Widget", "name": "Img_Path_Dot2", "position": [150, 120]}
        ]},
        {"kind": "Widget", "name": "Img_Path_Dot20", "position": [20, 20]},
        {"kind": "Widget", "name": "Img_Path_Dot21", "position": [21, 21]}
    ]}})";

// Path 3 is listed out of order, with a row of path 9 in between, so both the sorting and the
// filtering by PathID are put to the test. One step names dot 21, which lies outside the range
// that is read.
constexpr const char* kSteps = R"([
    {"PathID": 3, "Index": 2, "Action": 0, "Dot": "Img_Path_Dot2", "Zorder": 4, "ScaleX": 1, "Delay": 0},
    {"PathID": 9, "Index": 0, "Action": 2, "Dot": "Img_Path_Dot20"},
    {"PathID": 3, "Index": 0, "Action": 2, "Dot": "Img_Path_Dot1", "Zorder": -2, "ScaleX": -1, "Delay": 15},
    {"PathID": 3, "Index": 1, "Action": 1, "Dot": "Img_Path_Dot21", "IsBack": 1, "Delay": 5}
])";

// Reduces the steps to their Index values, so order and count can be checked in one comparison.
std::vector<int> indicesOf(const std::vector<const Path*>& steps) {
    std::vector<int> indices;
    for (const Path* step : steps) {
        indices.push_back(step->Index);
    }
    return indices;
}

class Paths : public testing::Test {
protected:
    // The layout is held only for the length of this call. The dot table is returned by value and
    // stays usable after the layout is released.
    Path::DotTable dots() {
        const engine::RefPtr<engine::ui::Widget> layout =
            engine::ui::LayoutLoader::loadFromText(kLayout, "test");
        return PathList::readDots(layout.get());
    }

    TableFolder folder;
};

} // namespace

TEST_F(Paths, DotsOneToTwentyAreReadWhereverTheyAre) {
    const Path::DotTable table = dots();
    // Dots 1, 2 and 20 are read, one of them from the inner panel; 21 is left out.
    EXPECT_EQ(table.size(), 3u);
    EXPECT_FLOAT_EQ(table.at("Img_Path_Dot1").x, -80);
    // Positions are in the parent's space, as laid out.
    EXPECT_FLOAT_EQ(table.at("Img_Path_Dot2").x, 150);
    EXPECT_FLOAT_EQ(table.at("Img_Path_Dot2").y, 120);
    EXPECT_EQ(table.count("Img_Path_Dot21"), 0u);
    // A missing layout gives an empty table.
    EXPECT_TRUE(PathList::readDots(nullptr).empty());
}

TEST_F(Paths, StepsOfAPathComeBackInIndexOrderWithTheirPoints) {
    const PathList paths(dots(), folder.table(kSteps));
    const std::vector<const Path*> steps = paths.getPathListByID(3);
    // A fatal check, because the lines below index the first three steps.
    ASSERT_EQ(indicesOf(steps), (std::vector<int>{0, 1, 2}));

    EXPECT_FLOAT_EQ(steps[0]->Position.x, -80);
    EXPECT_FLOAT_EQ(steps[0]->Position.y, 200);
    EXPECT_FLOAT_EQ(steps[0]->ScaleX, -1.0f);
    // The table counts delays in tenths: 15 becomes 1.5 here, and 5 becomes 0.5 in the next step.
    EXPECT_FLOAT_EQ(steps[0]->Delay, 1.5f);
    EXPECT_EQ(steps[0]->Zorder, -2);
    // Dot 21 is never read from the layout, though the layout has it.
    EXPECT_FLOAT_EQ(steps[1]->Position.x, 0);
    EXPECT_FLOAT_EQ(steps[1]->Position.y, 0);
    EXPECT_EQ(steps[1]->IsBack, 1);
    EXPECT_FLOAT_EQ(steps[1]->Delay, 0.5f);
    EXPECT_FLOAT_EQ(steps[2]->Delay, 0.0f);
    // The last step was the first row of the table; its x of 150 shows that the point moved with
    // its row when the steps were sorted.
    EXPECT_FLOAT_EQ(steps[2]->Position.x, 150);

    EXPECT_EQ(paths.getPathListByID(9).size(), 1u);
    EXPECT_TRUE(paths.getPathListByID(4).empty());
}

TEST_F(Paths, WithoutTheLayoutEveryStepStandsAtTheOrigin) {
    // An empty dot table stands for a layout that could not be read. The steps are still there,
    // just without their points.
    const PathList paths({}, folder.table(kSteps));
    for (const Path* step : paths.getPathListByID(3)) {
        EXPECT_FLOAT_EQ(step->Position.x, 0);
        EXPECT_FLOAT_EQ(step->Position.y, 0);
    }
    EXPECT_TRUE(PathList(dots(), folder.table("{}")).getPathListByID(3).empty());
}
