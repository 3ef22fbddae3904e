/*
 * Plays the sewing step by touch from the choice of thread to the finished seam. A colour is
 * picked, the thread is carried into the needle's eye, and the fabric is then pulled along segment
 * by segment until the garment replaces it. Each stage unlocks the next, so the tests go through
 * them in that order and also try moves that must have no effect. A second fixture swaps in a
 * layout with its own seam points, which has to be in place before the form opens.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/GameDefines.h"
#include "Framework/WexUtils.h"
#include "SewingFixture.h"
#include "Workshop/RepeatSprite.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/io/FileUtils.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr int kThreadedSound = 23;
constexpr int kMachineSound = 24;
constexpr int kPathSewnSound = 19;

class Sewing : public SewingFixture {};

// Whether a finger moving `way` drives a segment of that direction.
bool drives(int direction, Vec2 way) {
    // Only the signs count, so one way can suit several directions: {1, 1} drives 0, 1 and 3,
    // while {1, -1} drives 1 alone.
    switch (direction) {
    case 0:
        return way.y > 0;
    case 1:
        return way.x > 0;
    case 2:
        return way.x < 0;
    case 3:
        return way.x > 0 && way.y > 0;
    default:
        return way.x < 0 && way.y > 0;
    }
}

int stitchLines(const Widget* fabric) {
    int count = 0;
    for (engine::Node* child : fabric->getChildren()) {
        count += dynamic_cast<RepeatSprite*>(child) != nullptr;
    }
    return count;
}

// Returns the last line in child order, or null while the fabric has none. A line is there once
// the needle is threaded, so it is asked for only after that.
const RepeatSprite* lastStitchLine(const Widget* fabric) {
    const RepeatSprite* last = nullptr;
    for (engine::Node* child : fabric->getChildren()) {
        if (auto* line = dynamic_cast<RepeatSprite*>(child)) {
            last = line;
        }
    }
    return last;
}

TEST_F(Sewing, TheThreadIsChosenFromThePanelAndCarriedIntoTheEye) {
    open(1);
    EXPECT_EQ(sewing->getStep(), ChooseThread);
    EXPECT_TRUE(guide()->getClickHand()->isVisible());
    EXPECT_EQ(sewing->getMachine()->getSkinName(), "xian_wu");
    // The fastener tool waits for the seam.
    app().tapNode(find("Btn_Tools_Zipper"));
    app().advance(0.4f);
    // The panel's stored home equals its position, so the tap has not slid it out.
    EXPECT_EQ(find("Img_Tools_ButtonBg")->getHomeText(),
              wex::WexUtils::pointToString(find("Img_Tools_ButtonBg")->getPosition()));

    // Colours count from zero and the buttons from one, so this taps Btn_Tools_Line2.
    chooseThread(1);
    EXPECT_EQ(sewing->getStep(), ThreadNeedle);
    EXPECT_EQ(sewing->getThreadColor(), 1);
    EXPECT_EQ(find("Img_Rope")->getColor(), THREAD_COLORS[1]);
    EXPECT_TRUE(find("Panel_PlaceNeedle")->isVisible());
    // Read after the wait for the choice to finish, so a later change could only come from the
    // next tap.
    const Vec2 linePanelHome = find("Img_Tools_LineBg")->getPosition();
    // Once a colour is chosen the needle tool opens nothing.
    app().tapNode(find("Btn_Tools_Needle"));
    app().advance(0.4f);
    EXPECT_EQ(find("Img_Tools_LineBg")->getPosition(), linePanelHome);

    // A thread let go beside the eye goes back to its place.
    Widget* rope = find("Img_Rope");
    const Vec2 ropeHome = rope->getPosition();
    dragTo(rope, testsupport::HeadlessApp::worldCentre(rope) + Vec2{80, 90});
    app().advance(0.3f);
    EXPECT_EQ(rope->getPosition(), ropeHome);
    // No sound yet: the miss did not count as threading.
    EXPECT_EQ(played(kThreadedSound), 0);

    threadNeedle();
    EXPECT_EQ(played(kThreadedSound), 1);
    EXPECT_EQ(sewing->getStep(), SewCloth);
    EXPECT_EQ(sewing->getMachine()->getSkinName(), "xian_yellow");
    EXPECT_FALSE(find("Panel_PlaceNeedle")->isVisible());
    EXPECT_EQ(find("Img_Container")->getPosition(), find("Img_Center")->getPosition());
    // The first stitch line exists as soon as sewing starts, before the fabric has moved.
    EXPECT_EQ(stitchLines(find("Img_Material")), 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Sewing, TheFabricMovesOnlyWhenTheFingerGoesTheWayOfTheSegment) {
    open(1);
    chooseThread(2);
    threadNeedle();
    const std::vector<_Path>& path = sewing->getPath();
    // Six points make five segments, which is also the number of stitch lines expected at the end.
    ASSERT_EQ(path.size(), 6u);
    Widget* fabric = find("Img_Material");
    const std::vector<Vec2> ways{{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (size_t segment = 0; segment + 1 < path.size(); ++segment) {
        SCOPED_TRACE(segment);
        ASSERT_EQ(sewing->getPointIndex(), static_cast<int>(segment));
        const int direction = path[segment]._direction;
        for (const Vec2& way : ways) {
            // A way that suits the segment would sew part of it, and the fabric would rightly
            // move.
            if (drives(direction, way)) {
                continue;
            }
            const Vec2 before = fabric->getPosition();
            swipe(way, 10);
            EXPECT_EQ(fabric->getPosition(), before) << way.x << "," << way.y;
        }
        // However far the finger jumps, one move event moves the fabric one unit at most.
        const Vec2 before = fabric->getPosition();
        // One move event that jumps 200 units or more. The limit is on the length of the fabric's
        // move, so a diagonal one may not reach 1.41 either; the lower bound shows that it moved
        // at all.
        swipe(sewingFingerWay(direction) * 200, 1);
        EXPECT_LE((fabric->getPosition() - before).length(), 1.001f);
        EXPECT_GT((fabric->getPosition() - before).length(), 0.5f);
        // The finger lifted mid-segment: the hint comes back, the stitch stays as long as it is.
        EXPECT_TRUE(guide()->getSlideHand()->isVisible());
        // Compared again after half a second without a touch, to show that the stitch does not
        // grow by itself.
        const float stitched = lastStitchLine(fabric)->getContentSize().width;
        app().advance(0.5f);
        EXPECT_FLOAT_EQ(lastStitchLine(fabric)->getContentSize().width, stitched);
        // The swipe is longer than the segment: 60 units would get 95 moves. The surplus must not
        // carry the index past the next point, which the assertion at the top of the loop checks.
        sewSegment();
    }
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
    EXPECT_EQ(stitchLines(fabric), 5);
    // The needle stands on the last point.
    const Vec2 needle = fabric->convertToNodeSpace(find("Img_Container")->getPosition());
    EXPECT_NEAR(needle.x, path.back()._position.x, 1.0f);
    EXPECT_NEAR(needle.y, path.back()._position.y, 1.0f);
    const engine::Color3B white{255, 255, 255};
    const engine::Color3B green{0, 255, 0};
    EXPECT_EQ(path.front()._point->getColor(), white);
    EXPECT_EQ(path.back()._point->getColor(), white);
    // The points between the ends have turned green, while the first and last stay white.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        EXPECT_EQ(path[i]._point->getColor(), green) << i;
    }
    EXPECT_EQ(played(kPathSewnSound), 1);
    EXPECT_GE(played(kMachineSound), 1);
    // The fabric no longer follows the finger; the garment comes instead.
    const Vec2 sewn = fabric->getPosition();
    swipe({0, 1}, 10);
    EXPECT_EQ(fabric->getPosition(), sewn);
    app().advance(1.1f);
    EXPECT_NE(sewing->getClothRender(), nullptr);
    EXPECT_FALSE(find("Img_Container")->isVisible());
    EXPECT_FALSE(sewing->getMachine()->isVisible());
    EXPECT_TRUE(find("Btn_Tools_Zipper")->isTouchEnabled());
    EXPECT_FALSE(find("Btn_Tools_Needle")->isTouchEnabled());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A sewing layout of the test's own, found before the pack's.
class OwnPath : public Sewing {
protected:
    void usePath(const std::string& points) {
        const std::string folder = app().dataFolder() + "layouts/";
        const std::string layout =
            engine::FileUtils::getInstance()->getStringFromFile(SewingForm::kLayoutFile);
        const std::string begin = R"("name": "Img_Path3", "size": [512, 512], "children": [)";
        // The text has to match the layout to the space. If it is not found, the assertion leaves
        // this helper before anything is written.
        const size_t from = layout.find(begin);
        ASSERT_NE(from, std::string::npos);
        // The first such pair after the opening is taken as the end of the point list, so no point
        // in the replaced list may itself end with a bracket and a brace.
        const size_t to = layout.find("]}", from);
        std::string own = layout.substr(0, from + begin.size()) + points + layout.substr(to);
        std::filesystem::create_directories(folder + "ui");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the folder is searched.
        std::ofstream(folder + SewingForm::kLayoutFile) << own;
        engine::FileUtils::getInstance()->addSearchPath(folder, true);
    }
    static std::string point(int n, int x, int y) {
        return R"({"kind": "ImageView", "name": "Img_Point)" + std::to_string(n) + R"(", "position": [)" +
               std::to_string(x) + ", " + std::to_string(y) +
               R"(], "texture": "imgs/ui/screen/ui_sewing_point.png"})";
    }
};

TEST_F(OwnPath, APathOfOnePointIsSewnAsSoonAsTheNeedleIsThreaded) {
    // One point leaves no segment to pull, so threading alone must complete the seam and play its
    // sound once.
    usePath(point(1, 200, 300));
    open(1);
    ASSERT_EQ(sewing->getPath().size(), 1u);
    chooseThread(0);
    threadNeedle();
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
    EXPECT_EQ(played(kPathSewnSound), 1);
    app().advance(1.1f);
    EXPECT_FALSE(sewing->getMarkers().empty());
}

TEST_F(OwnPath, SegmentsRunningUpwardAreSewnToTheirPoint) {
    // Straight up, up to the left and up to the right.
    usePath(point(1, 200, 100) + ", " + point(2, 200, 160) + ", " + point(3, 150, 200) + ", " +
            point(4, 230, 260));
    open(1);
    chooseThread(0);
    threadNeedle();
    // The steps between the points are (0, 60), (-50, 40) and (80, 60), which the form has to read
    // as directions 0, 3 and 4. The last is 100 long, so its swipe makes 155 moves.
    const std::vector<int> directions{0, 3, 4};
    for (int segment = 0; segment < 3; ++segment) {
        SCOPED_TRACE(segment);
        ASSERT_EQ(sewing->getPointIndex(), segment);
        EXPECT_EQ(sewing->getPath()[segment]._direction, directions[segment]);
        sewSegment();
    }
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
}

} // namespace
