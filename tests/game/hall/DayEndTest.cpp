/*
 * Follows the end of a day, from the summary of its jobs through the night to the next day's hall.
 * The tests write job records as text into UserDefault, open the summary on them and read back the
 * boards, stars and coins it shows. One test goes the whole way from the last finished job, which
 * shows where the records are cleared. The rest lay the summary out on several window shapes and
 * compare boxes in world coordinates.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../ui/WindowShapeFixture.h"
#include "Hall/NightSceneForm.h"
#include "Hall/StatisticsForm.h"
#include "HallFixture.h"
#include "RunningScreens.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextAtlas.h"

namespace {

using engine::ui::Widget;

// Helpers to write job records and read the summary's widgets. Records have to be written before
// openSummary, as every test here does.
class DayEnd : public HallTest {
protected:
    // Stores the text as it is, so a test can also write an empty or damaged record; n = 3 writes
    // the key Role_Bonus3. The buffer has room for the ten fixed letters and any int.
    static void setRecord(int n, const std::string& text) {
        char key[32];
        std::snprintf(key, sizeof(key), "Role_Bonus%d", n);
        engine::UserDefault::getInstance()->setStringForKey(key, text);
    }
    // Shows the summary directly, without finishing any jobs, so the day does not advance on the
    // way.
    StatisticsForm* openSummary() {
        StatisticsForm* summary = StatisticsForm::create();
        summary->show();
        return summary;
    }
    static Widget* board(StatisticsForm* summary, int n) {
        return find(summary->getLayout(), "Img_Board" + std::to_string(n));
    }
    // Goes down two levels: the numbered star is the place, and the Img_Star inside it is the lit
    // picture whose visibility counts.
    static bool lit(Widget* board, int k) {
        return find(find(board, "Img_Star" + std::to_string(k)), "Img_Star")->isVisible();
    }
    static std::string coinsOf(Widget* board) {
        return dynamic_cast<engine::ui::TextAtlas*>(find(board, "AtlasLabel_Coin"))->getString();
    }
};

// One record for each case: empty, complete, too short and not a record at all. In {3,2,10} the 2
// gives the stars and the 10 the coins, so board 2 ends with two lit stars and the text 10.
TEST_F(DayEnd, BoardsShowStarsAndCoinsEmptyRecordsAreHiddenAndDamagedOnesReadZero) {
    startHall(2);
    setRecord(1, "");
    setRecord(2, "{3,2,10}");
    setRecord(3, "{5}");
    setRecord(4, "abc");
    StatisticsForm* summary = openSummary();
    EXPECT_FALSE(board(summary, 1)->isVisible());
    EXPECT_FALSE(find(summary->getLayout(), "Img_Item1")->isVisible());
    // Stars light one after another, so at 0.3 s only the first may be lit, and at 0.6 s the
    // second is too while the third stays dark.
    app().advance(0.3f);
    EXPECT_TRUE(lit(board(summary, 2), 1));
    EXPECT_FALSE(lit(board(summary, 2), 2)) << "the second star comes 0.1 s later";
    app().advance(0.3f);
    EXPECT_TRUE(lit(board(summary, 2), 2));
    EXPECT_FALSE(lit(board(summary, 2), 3));
    EXPECT_EQ(coinsOf(board(summary, 2)), "10");
    EXPECT_FALSE(lit(board(summary, 3), 1)) << "a record without stars lights none";
    EXPECT_EQ(coinsOf(board(summary, 3)), "0");
    EXPECT_TRUE(board(summary, 4)->isVisible()) << "an unknown garment leaves the board as it is";
    EXPECT_EQ(coinsOf(board(summary, 4)), "0");
    app().advance(1.0f);
    EXPECT_TRUE(played(107));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Counts the posts of the day's end, since a second one would end the day twice. Both ways out of
// the summary are tried after the first press.
TEST_F(DayEnd, OkPressedTwiceOrOkAndTheBackKeyEndTheDayOnce) {
    startHall(2);
    setRecord(1, "{1,3,12}");
    PostCounter dayEnds(ENotify_FinishOneDay);
    StatisticsForm* summary = openSummary();
    Widget* ok = find(summary->getLayout(), "Btn_OK");
    // Gives the summary time to finish its entrance before OK is tapped.
    app().advance(1.5f);
    app().tapNode(ok);
    EXPECT_TRUE(played(6));
    EXPECT_EQ(dayEnds.count, 1);
    // Only a twentieth of a second later, while the summary may still be closing, the button and
    // the back key are tried again.
    app().advance(0.05f);
    app().tapNode(ok);
    app().pressBack();
    EXPECT_EQ(dayEnds.count, 1);
}

// Day 0 has two jobs, so two finished jobs end it, even though no customer was tapped and none is
// current.
TEST_F(DayEnd, TheLastJobOfTheDayLeadsThroughTheSummaryAndTheNightIntoTheNextDay) {
    startHall(0);
    openShop();
    RoleArmature* first = waitForCustomer(1);
    ASSERT_NE(first, nullptr);
    post(ENotify_FinishJob);
    post(ENotify_FinishJob);
    EXPECT_EQ(day(), 1);
    // The hall opened this summary itself, so it has to be looked up on the scene; exactly one may
    // be there.
    std::vector<StatisticsForm*> summaries = onScene<StatisticsForm>();
    ASSERT_EQ(summaries.size(), 1u);
    app().advance(1.5f);
    app().tapNode(find(summaries[0]->getLayout(), "Btn_OK"));
    app().advance(2.1f); // a second, then the fade
    NightSceneForm* night = screenOf<NightSceneForm>(runningScene());
    ASSERT_NE(night, nullptr);
    EXPECT_TRUE(played(36));
    // Written during the night, after the hall has done its own clearing, so that an empty third
    // record afterwards can only come from the night. The fourth is written too, to show that the
    // night leaves it alone.
    setRecord(3, "{1,1,1}");
    setRecord(4, "{1,1,1}");
    // The night runs in more than one animation, and the start of this one must not yet bring the
    // next day.
    EXPECT_TRUE(
        app().stepUntil([&] { return night->getSkeleton()->getCurrentAnimationName() == "baizhuanhei"; }));
    EXPECT_EQ(screenOf<NightSceneForm>(runningScene()), night) << "not after the first half alone";
    ASSERT_TRUE(app().stepUntil(
        [] { return screenOf<GameScene>(runningScene()) != nullptr || GameScene::running(); }));
    EXPECT_TRUE(record(3).empty());
    EXPECT_EQ(record(4), "{1,1,1}") << "the fourth record is the hall's";
    app().advance(1.5f);
    ASSERT_NE(GameScene::running(), nullptr);
    EXPECT_EQ(day(), 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The summary on a window of some shape.
class DayEndOnWindow : public OnWindowShape<DayEnd> {
protected:
    // Takes the node's own box through its whole chain of transforms, so boxes from different
    // parents and scales can be compared.
    static engine::Rect boxOf(const engine::Node* node) {
        return node->getNodeToWorldTransform().applyToRect({{0, 0}, node->getContentSize()});
    }
    // Touching edges count as inside.
    static bool holds(const engine::Rect& outer, const engine::Rect& inner) {
        return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
               inner.maxY() <= outer.maxY();
    }
    // Writes all four records each time, so a smaller count also empties those left from before:
    // setJobs(2) fills 1 and 2 and clears 3 and 4.
    static void setJobs(int count) {
        for (int n = 1; n <= 4; ++n) {
            setRecord(n, n <= count ? "{1,3,12}" : "");
        }
    }
};

// All four boards are shown, the fullest case for the layout. The ribbon has to straddle the
// board's top edge, with its lower edge below and its upper edge above.
TEST_P(DayEndOnWindow, TheRibbonCrownsTheBoardWhichHoldsTheJobsAndOkClearOfEachOther) {
    startHall(2);
    setJobs(4);
    StatisticsForm* summary = openSummary();
    app().advance(1.5f);
    Widget* root = summary->getLayout();
    const engine::Rect board = boxOf(find(root, "Image_Bg"));
    const engine::Rect ribbon = boxOf(find(root, "Img_Center"));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_TRUE(holds({{0, 0}, window}, board)) << "the board lies in the window";
    EXPECT_NEAR(ribbon.midX(), board.midX(), 1);
    EXPECT_LT(ribbon.minY(), board.maxY()) << "the ribbon sits on the board's top edge";
    EXPECT_GT(ribbon.maxY(), board.maxY()) << "the ribbon sits on the board's top edge";
    std::vector<std::pair<std::string, engine::Rect>> parts{{"Btn_OK", boxOf(find(root, "Btn_OK"))}};
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "Img_Board" + std::to_string(n);
        parts.emplace_back(name, boxOf(find(root, name)));
    }
    // Each part is compared only with those after it, so the five parts give ten pairs and none is
    // checked twice.
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, box] = parts[i];
        EXPECT_TRUE(holds(board, box)) << name << " lies on the board";
        EXPECT_FALSE(box.intersectsRect(ribbon)) << name << " is clear of the ribbon";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(box.intersectsRect(parts[j].second)) << name << " is clear of " << parts[j].first;
        }
    }
}

// Two, three or four jobs: the shown boards stand in a row without a gap
// between them, two and four centred under the ribbon, three within half a board.
TEST_P(DayEndOnWindow, ShownBoardsStandInAnUnbrokenRowUnderTheRibbon) {
    startHall(2);
    for (int jobs = 2; jobs <= 4; ++jobs) {
        setJobs(jobs);
        StatisticsForm* summary = openSummary();
        Widget* root = summary->getLayout();
        std::vector<float> middles;
        for (int n = 1; n <= 4; ++n) {
            Widget* shown = board(summary, n);
            if (shown->isVisible()) {
                // A position counts from the parent, so it is turned into world coordinates before
                // boards are compared.
                middles.push_back(shown->getParent()->convertToWorldSpace(shown->getPosition()).x);
            }
        }
        ASSERT_EQ(middles.size(), static_cast<size_t>(jobs));
        // Sorted from left to right, because the boards' numbers need not follow their places in
        // the row.
        std::sort(middles.begin(), middles.end());
        // The first distance sets the measure, and the others may differ from it by one point.
        const float step = middles[1] - middles[0];
        for (size_t k = 2; k < middles.size(); ++k) {
            EXPECT_NEAR(middles[k] - middles[k - 1], step, 1) << jobs << " jobs";
        }
        const float rowMiddle = (middles.front() + middles.back()) * 0.5f;
        const float ribbonMiddle = find(root, "Img_Center")->getPositionX();
        // Two or four boards must be centred to within a point. Three may be off by half a step
        // more: with a step of 200 the allowance is 101 points.
        EXPECT_NEAR(rowMiddle, ribbonMiddle, jobs == 3 ? step * 0.5f + 1 : 1) << jobs << " jobs";
        // Taken away so that the next round's summary does not stand on top of this one.
        summary->removeFromParent();
    }
}

// Two wide windows of the same proportions but different size, and one of 4:3.
INSTANTIATE_TEST_SUITE_P(WindowShapes, DayEndOnWindow,
                         testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768},
                                         WindowShape{1920, 1080}),
                         shapeParamName);

} // namespace
