/*
 * Plays the marking and cutting step: the chalk is dropped on the pulsing dot and drawn along the
 * outline, then the scissors are dropped and the pieces are cut one by one until Next leads to
 * sewing. MarkingStep reaches the form either directly or through a played measuring step, and
 * keeps it in `line` for the helpers. The outline has to be finished before the scissors can be
 * used. The form's dots, pictures and step index belong to the current tool stage, so tests read
 * them again after a tool change. OddPieces runs the same strokes on piece tables with gaps or bad
 * dot numbers.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Entity/ClothClassList.h"
#include "Framework/ConfigDataCenter.h"
#include "MeasuringStep.h"
#include "Workshop/LineForm.h"
#include "Workshop/RepeatSprite.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr int kRefusedSound = 87;
// Played when the chalk is let go before the closing dot; letting go of the scissors too early has
// its own sound below.
constexpr int kStrokeShortSound = 20;
constexpr int kCutShortSound = 22;

class MarkingStep : public MeasuringStep {
protected:
    LineForm* openMarking(int clothID, int materialID = 3) {
        order(clothID, materialID);
        day->showWinForm(WINDOW_LINE);
        return enter(dynamic_cast<LineForm*>(day->getCurrentForm()));
    }
    // The order measured exactly on fabric 2, then OK.
    LineForm* measureThenMark(int clothID) {
        // No fabric is ordered here, so the fabric found in Player afterwards must come from the
        // measuring step.
        order(clothID, -1);
        MeasuringStep::open();
        chooseFabric(2);
        // The ruler comes before the tape, because the tape does not move until the ruler lies on
        // the board. The scissors in turn need the tape at the target length.
        layRuler();
        pullTapeToMark(form->getTargetLength());
        cut();
        pressOK();
        // The measuring step gives way to this one about a second after OK. The cast below yields
        // null if the change has not happened.
        app().advance(1.1f);
        return enter(dynamic_cast<LineForm*>(day->getCurrentForm()));
    }
    Widget* find(const std::string& name) const { return Form::getChildWidgetByName(line, name); }
    LineForm* enter(LineForm* form) {
        line = form;
        // Time for the step to settle before its dots are touched.
        app().advance(1.2f);
        return form;
    }

    // Passing 1 as `from` leaves out the first dot, where the drawing tool already stands after it
    // has been dropped.
    std::vector<Vec2> points(const std::vector<Widget*>& dots, size_t from = 0) const {
        std::vector<Vec2> result;
        for (size_t i = from; i < dots.size(); ++i) {
            result.push_back(at(dots[i]));
        }
        return result;
    }
    // Drops the toolbar tool on the pulsing dot.
    void dropTool(const char* name) {
        // A failed assertion returns from this helper only; the test that called it goes on and
        // may fail again further down.
        ASSERT_NE(line->getTargetDot(), nullptr);
        dragTo(find(name), at(line->getTargetDot()));
        app().advance(0.3f);
    }
    // The stroke starts where the drawing tool stands; the finger then passes `dots` in order.
    void stroke(const char* tool, const std::vector<Vec2>& dots, bool release = true) {
        // With the tool on dot 1 and `dots` holding 2 and 3, the finger goes down on 1 and passes
        // 2 and 3. With `release` false it is left down at the end.
        std::vector<Vec2> path{at(find(tool))};
        path.insert(path.end(), dots.begin(), dots.end());
        trace(path, release);
    }
    void markOutline() {
        dropTool("Img_Tools_Chalk");
        // The stage's list ends with its first dot again, so following it to the end closes the
        // outline.
        stroke("Img_Chalk", points(line->getStageDots(), 1));
        app().advance(1.1f);
    }
    std::vector<Widget*> pieceDots(const ClothClassList& catalogue, int clothID, int index) const {
        std::vector<Widget*> dots;
        for (int n : catalogue.getClothChipsByIndex(clothID, index)->Dots) {
            // Piece records number the dots from 1 and the vector counts from 0: dots 2, 3, 4, 5,
            // 2 become entries 1, 2, 3, 4, 1. There is no range check, so the numbers must fit the
            // stage.
            dots.push_back(line->getStageDots()[n - 1]);
        }
        return dots;
    }
    void cutPiece(const ClothClassList& catalogue, int clothID, int index, bool whole = true) {
        std::vector<Widget*> dots = pieceDots(catalogue, clothID, index);
        if (!whole) {
            // Leaves out the last dot, so the scissors are released one dot short of a full cut.
            dots.pop_back();
        }
        stroke("Img_Scissors", points(dots, 1));
        app().advance(0.1f);
    }

    LineForm* line = nullptr;
};

TEST_F(MarkingStep, TheChalkStageHasADotAndAPicturePerSegmentAndTheClosingDotAgain) {
    LineForm* form = openMarking(1);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->getStageDots().size(), 7u);
    EXPECT_EQ(form->getStageImages().size(), 7u);
    // The same widget stands at both ends, so seven entries cover six places. The outline must
    // come back to where it began.
    EXPECT_EQ(form->getStageDots().front(), form->getStageDots().back());
    EXPECT_EQ(form->getTargetDot(), form->getStageDots().front());
    EXPECT_EQ(form->getTargetDot()->getColor(), (engine::Color3B{0, 255, 0}));
    for (engine::Node* picture : form->getStageImages()) {
        EXPECT_FALSE(picture->isVisible());
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

class EveryClass : public MarkingStep, public testing::WithParamInterface<int> {};

TEST_P(EveryClass, AfterMeasuringTheOutlineIsMarkedEveryPieceCutAndNextAppearsAfterTheLast) {
    const int clothID = GetParam();
    LineForm* form = measureThenMark(clothID);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Player::getInstance()->getMaterialID(), 2);
    markOutline();
    ASSERT_TRUE(form->isLineDone());
    EXPECT_EQ(form->getToolStage(), 1);
    dropTool("Img_Tools_Scissors");
    ASSERT_EQ(form->getToolStage(), 2);
    const ClothClassList& catalogue = *ClothClassList::getInstance();
    const int pieces = static_cast<int>(catalogue.getClothChipsByClothID(clothID).size());
    // One picture for each piece, followed by the whole garment as the last entry.
    ASSERT_EQ(static_cast<int>(form->getStageImages().size()), pieces + 1);
    // Noted so that the end of the test can show that carrying the pieces away did not move the
    // garment itself.
    const Vec2 wholeGarment = form->getStageImages().back()->getPosition();
    for (int k = 1; k <= pieces; ++k) {
        EXPECT_FALSE(find("Button_Next")->isVisible()) << "piece " << k;
        cutPiece(catalogue, clothID, k);
        // In the cutting stage the step index is the number of pieces cut so far, while pieces are
        // numbered from 1. After piece k it is therefore k.
        EXPECT_EQ(form->getStepIndex(), k);
    }
    // Time for the last piece to be carried off and fade before Next and the opacities are
    // checked.
    app().advance(1.3f);
    EXPECT_TRUE(form->isChipsDone());
    EXPECT_TRUE(find("Button_Next")->isVisible());
    for (int k = 0; k < pieces; ++k) {
        EXPECT_EQ(form->getStageImages()[k]->getOpacity(), 0) << "piece " << k + 1;
    }
    EXPECT_EQ(form->getStageImages().back()->getPosition(), wholeGarment);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Garments, EveryClass, testing::Values(1, 8, 15, 22, 30));

TEST_F(MarkingStep, OnlyTheNextDotCountsAndAShortStrokeResumesFromTheLastDotReached) {
    LineForm* form = openMarking(1);
    dropTool("Img_Tools_Chalk");
    const std::vector<Widget*>& dots = form->getStageDots();
    // Passing over dot 3 first does not skip dot 2.
    app().touchBegan(at(dots[0]));
    app().touchMoved(at(dots[2]));
    // Read without a frame in between: the touch handler itself counts the dots, and the index
    // here is the number of segments drawn.
    EXPECT_EQ(form->getStepIndex(), 0);
    EXPECT_FALSE(form->getStageImages()[0]->isVisible());
    app().touchMoved(at(dots[1]));
    app().touchMoved(at(dots[2]));
    app().touchEnded(at(dots[2]));
    app().step();
    EXPECT_EQ(form->getStepIndex(), 2);
    EXPECT_TRUE(form->getStageImages()[1]->isVisible());
    EXPECT_EQ(played(kStrokeShortSound), 1);
    // The next stroke starts at dot 3, with the segments drawn so far kept.
    EXPECT_EQ(at(find("Img_Chalk")), at(dots[2]));
    // The chalk rests on dot 3, which is entry 2, so the stroke goes on from entry 3.
    stroke("Img_Chalk", points(dots, 3));
    app().advance(1.1f);
    EXPECT_TRUE(form->isLineDone());
    EXPECT_TRUE(form->getStageImages().back()->isVisible());
}

TEST_F(MarkingStep, AToolUsedAgainIsRefusedAndTheScissorsWaitForTheOutline) {
    LineForm* form = openMarking(8);
    Widget* scissorsTool = find("Img_Tools_Scissors");
    EXPECT_FALSE(scissorsTool->isTouchEnabled());
    dropTool("Img_Tools_Chalk");
    EXPECT_EQ(form->getToolStage(), 1);
    // The chalk has already been taken into use, so a second tap must play the refusal and change
    // nothing.
    app().tapNode(find("Img_Tools_Chalk"));
    EXPECT_EQ(played(kRefusedSound), 1);
    stroke("Img_Chalk", points(form->getStageDots(), 1));
    app().advance(1.1f);
    EXPECT_TRUE(find("Img_Tools_Scissors")->isTouchEnabled());
}

TEST_F(MarkingStep, NextOpensSewingThreeTenthsOfASecondAfterItIsReleased) {
    const int clothID = 13;
    LineForm* form = openMarking(clothID);
    markOutline();
    dropTool("Img_Tools_Scissors");
    const ClothClassList& catalogue = *ClothClassList::getInstance();
    for (int k = 1; k <= static_cast<int>(catalogue.getClothChipsByClothID(clothID).size()); ++k) {
        cutPiece(catalogue, clothID, k);
    }
    ASSERT_TRUE(form->isChipsDone());
    app().advance(1.5f);
    app().tapNode(find("Button_Next"));
    // The window is checked at 0.25 and at 0.35 seconds, on either side of the change.
    app().advance(0.25f);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_LINE);
    app().advance(0.1f);
    EXPECT_EQ(day->getCurrentWindowID(), WINDOW_SEWING);
}

TEST_F(MarkingStep, ReleasingTheScissorsOneDotShortStartsThePieceOver) {
    LineForm* form = openMarking(1);
    markOutline();
    dropTool("Img_Tools_Scissors");
    const ClothClassList& catalogue = *ClothClassList::getInstance();
    // A line joins two neighbouring dots, so there is one line fewer than there are dots: 2, 3, 4,
    // 5, 2 gives four.
    const size_t lines = pieceDots(catalogue, 1, 1).size() - 1;
    ASSERT_EQ(form->getCutLines().size(), lines);
    const Vec2 piece = form->getStageImages()[0]->getPosition();
    cutPiece(catalogue, 1, 1, false);
    EXPECT_EQ(played(kCutShortSound), 1);
    EXPECT_EQ(form->getStepIndex(), 0);
    ASSERT_EQ(form->getCutLines().size(), lines);
    // After the short cut the lines are drawn afresh. The last one begins at no width and has
    // grown to full width two seconds later, while the first is white again.
    EXPECT_EQ(form->getCutLines().back()->getScaleX(), 0);
    EXPECT_EQ(form->getCutLines().front()->getColor(), (engine::Color3B{255, 255, 255}));
    app().advance(2.0f);
    EXPECT_EQ(form->getCutLines().back()->getScaleX(), 1);
    EXPECT_EQ(form->getStageImages()[0]->getPosition(), piece);
    // The whole stroke again cuts the piece, which is carried off by the window's width (MoveDir 2: down).
    cutPiece(catalogue, 1, 1);
    EXPECT_EQ(form->getStepIndex(), 1);
    app().advance(1.1f);
    EXPECT_EQ(form->getStageImages()[0]->getPosition(), piece + Vec2(0, -960));
}

// Garment 1 with piece records of its own.
struct PieceTable {
    const char* name;
    // The piece records as JSON text, in the shape the chips table has.
    const char* chips;
};

class OddPieces : public MarkingStep, public testing::WithParamInterface<PieceTable> {
protected:
    void SetUp() override {
        MarkingStep::SetUp();
        chips.Parse(GetParam().chips);
        ASSERT_FALSE(chips.HasParseError());
        const ConfigDataCenter* config = ConfigDataCenter::getInstance();
        catalogue = std::make_unique<ClothClassList>(ClothClassList::Tables{
            .cloth = config->cloth(), .material = config->material(), .chips = &chips});
        order(1, 2);
        // Built and added by hand because the form has to be given this test's catalogue instead
        // of the shared one.
        LineForm* form = LineForm::create(catalogue.get());
        day->addChild(form, GameScene::kStepZ);
        enter(form);
    }

    // The catalogue is given the address of this document, so the document is declared first and
    // destroyed last.
    rapidjson::Document chips;
    std::unique_ptr<ClothClassList> catalogue;
};

TEST_P(OddPieces, PiecesWithoutUsableDotsOrRecordsNeverStopTheStep) {
    markOutline();
    ASSERT_TRUE(line->isLineDone());
    // If no piece is left to cut once the outline is drawn, there is nothing to drop the scissors
    // on.
    if (!line->isChipsDone()) {
        dropTool("Img_Tools_Scissors");
    }
    // The guard ends the loop after three rounds, so a step that gets stuck fails the test instead
    // of hanging it.
    for (int guard = 0; !line->isChipsDone() && guard < 3; ++guard) {
        ASSERT_NE(line->getTargetDot(), nullptr);
        // A piece without dots already counts as cut in the step index. In the NoDots table the
        // index starts at 1, so piece 2 is looked up.
        const int index = line->getStepIndex() + 1;
        std::vector<Vec2> path;
        for (int n : catalogue->getClothChipsByIndex(1, index)->Dots) {
            // Leaves out the same numbers the form should: [0,2,3] and [2,3,99] both come down to
            // dots 2 and 3.
            if (n >= 1 && n <= static_cast<int>(line->getStageDots().size())) {
                path.push_back(at(line->getStageDots()[n - 1]));
            }
        }
        // The scissors already stand on the first usable dot. Erasing needs a path that is not
        // empty, which holds as long as the form passes over pieces without dots.
        path.erase(path.begin());
        stroke("Img_Scissors", path);
    }
    EXPECT_TRUE(line->isChipsDone());
    EXPECT_TRUE(find("Button_Next")->isVisible());
    // Each of these tables must also be reported, not just survived.
    EXPECT_FALSE(problems.empty());
}

INSTANTIATE_TEST_SUITE_P(Chips, OddPieces,
                         testing::Values(
                             // No dot at all: the piece counts as cut and the next one is cut.
                             PieceTable{"NoDots", R"([
            {"ClothID": 1, "Index": 1, "Icon": "imgs/line/c1/chip_piece_1.png", "Dots": "[]", "MoveDir": 2},
            {"ClothID": 1, "Index": 2, "Icon": "imgs/line/c1/chip_piece_2.png", "Dots": "[2,3,4,5,2]", "MoveDir": 3}])"},
                             // Dot numbers outside the dots are left out.
                             PieceTable{"DotZero", R"([
            {"ClothID": 1, "Index": 1, "Icon": "imgs/line/c1/chip_piece_1.png", "Dots": "[0,2,3]", "MoveDir": 2}])"},
                             PieceTable{"DotPastTheLast", R"([
            {"ClothID": 1, "Index": 1, "Icon": "imgs/line/c1/chip_piece_1.png", "Dots": "[2,3,99]", "MoveDir": 5}])"},
                             // Pieces 1 and 3 without 2: the cut ends after piece 1.
                             PieceTable{"MissingPiece", R"([
            {"ClothID": 1, "Index": 1, "Icon": "imgs/line/c1/chip_piece_1.png", "Dots": "[2,3,4,5,2]", "MoveDir": 2},
            {"ClothID": 1, "Index": 3, "Icon": "imgs/line/c1/chip_piece_3.png", "Dots": "[11,10,9,8,11]", "MoveDir": 1}])"}),
                         [](const testing::TestParamInfo<PieceTable>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
