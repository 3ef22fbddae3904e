/*
 * Plays the end of the sewing step by touch: fasteners are carried from the tool panel to the
 * garment's markers, buttons are stitched on, and Next records the result in the player's items. A
 * button takes the step from attaching to stitching and back until the last marker is filled,
 * while a zipper finishes it at once. The seam has to be sewn before any of this can start. One
 * fixture uses the game's own records; the other builds the form on edited copies to try unusual
 * values.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Entity/ClothClassList.h"
#include "Entity/Player.h"
#include "Framework/ConfigDataCenter.h"
#include "SewingFixture.h"
#include "UI/GameSceneWindows.h"
#include "UI/NavMenuForm.h"
#include "Workshop/ZipperNode.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr int kButtonPlacedSound = 25;
constexpr int kNeedleInHoleSound = 26;
constexpr int kZipperAttachedSound = 48;

class Fasteners : public SewingFixture {
protected:
    Widget* tool(int n) const { return find("Img_Tools_Button" + std::to_string(n)); }
    // Looks only at direct children of the garment layer; each successful cast adds one.
    int zippers() const {
        int count = 0;
        for (engine::Node* child : sewing->getGarmentLayer()->getChildren()) {
            count += dynamic_cast<ZipperNode*>(child) != nullptr;
        }
        return count;
    }
    // Next released twice, 0.1 s apart, then the hand-over.
    void pressNextTwice() {
        Widget* next = find("Button_Next");
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(next->isVisible());
        app().tapNode(next);
        app().advance(0.1f);
        // The second press falls within the hand-over, so a form that recorded on each press would
        // leave double the items for the callers to count.
        app().tapNode(next);
        app().advance(0.3f);
    }
    // Ironing opens where it is part of the game.
    void expectIroning() {
        // Without a creator the window cannot open, and the one report of that is the expected
        // outcome. It is removed afterwards so that a caller's check for no problems still means
        // something.
        if (findStepWindow(WINDOW_IRONING)->create) {
            EXPECT_EQ(day->getCurrentWindowID(), WINDOW_IRONING);
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems.front().find("window 15 has no screen"), std::string::npos)
                << problems.front();
            problems.clear();
        }
    }
    static const std::vector<ItemData*>& items() { return Player::getInstance()->getItemDatas(); }
};

TEST_F(Fasteners, EachMarkerTakesOneButtonStitchedOnAndNextRecordsThemOnce) {
    reachFasteners(1);
    ASSERT_EQ(sewing->getStep(), AttachFasteners);
    ASSERT_EQ(sewing->getMarkers().size(), 4u);
    // This garment offers three buttons, so tools 4 to 6 stay hidden and take no touches.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(tool(n)->isVisible(), n <= 3) << n;
        EXPECT_EQ(tool(n)->isTouchEnabled(), n <= 3) << n;
    }
    EXPECT_EQ(tool(2)->getTag(), 2);

    openFastenerPanel();
    EXPECT_TRUE(guide()->getSlideHand()->isVisible());
    dragOnto(tool(1), sewing->getMarkers()[0]);
    EXPECT_EQ(sewing->getStep(), StitchFastener);
    EXPECT_EQ(played(kButtonPlacedSound), 1);
    // Two holes: one pair to stitch.
    EXPECT_EQ(sewing->getHoleIndicators().size(), 2u);
    EXPECT_EQ(sewing->getFastenerHoles().size(), 1u);
    stitchButton();
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
    EXPECT_EQ(played(kNeedleInHoleSound), 1);
    EXPECT_FALSE(find("Panel_UseNeedle")->isVisible());

    // A marker that holds a button takes no other.
    openFastenerPanel();
    // The drop must change neither the number of placed buttons nor the step, or a second button
    // would wait for stitching.
    dragOnto(tool(2), sewing->getMarkers()[0]);
    EXPECT_EQ(sewing->getPlacedButtons().size(), 1u);
    EXPECT_EQ(sewing->getStep(), AttachFasteners);

    sewButtonOn(2, 1);
    sewButtonOn(3, 2);
    // Three of four markers are filled, so Next must still be hidden.
    EXPECT_FALSE(find("Button_Next")->isVisible());
    sewButtonOn(1, 3);
    EXPECT_EQ(sewing->getStep(), Finished);

    // Next leaves the screen, so the markers are read first.
    std::vector<engine::Vec2> markers;
    for (const Widget* marker : sewing->getMarkers()) {
        markers.push_back(marker->getPosition());
    }
    pressNextTwice();
    ASSERT_EQ(items().size(), 4u);
    // Items come in marker order. Tool 1 went to markers 0 and 3, so its id stands first and last.
    const std::vector<int> ids{1, 2, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items()[i]->_type, ITEM_DATA_BUTTON);
        EXPECT_EQ(items()[i]->_itemID, ids[i]);
        // The markers are laid out in the garment canvas, the renderer's space.
        EXPECT_NEAR(items()[i]->_position.x, markers[i].x, 0.01f);
        EXPECT_NEAR(items()[i]->_position.y, markers[i].y, 0.01f);
        EXPECT_EQ(items()[i]->_text, "40");
        EXPECT_FLOAT_EQ(items()[i]->_scale, 0.25f);
        EXPECT_FLOAT_EQ(items()[i]->_rotation, 0);
    }
    // Has to come before the check for no problems, because it takes away the report that a
    // missing ironing screen leaves.
    expectIroning();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Fasteners, AFourHoleButtonIsStitchedThroughHoleOneThenHoleThree) {
    reachFasteners(19);
    openFastenerPanel();
    dragOnto(tool(1), sewing->getMarkers()[0]);
    ASSERT_EQ(sewing->getStep(), StitchFastener);
    const std::vector<engine::ui::ImageView*>& holes = sewing->getHoleIndicators();
    ASSERT_EQ(holes.size(), 4u);
    // Holes 0 and 1 lie on one diagonal and holes 2 and 3 on the other, so taking them two by two
    // crosses the button.
    const std::vector<Vec2> at{{58, 102}, {102, 58}, {58, 58}, {102, 102}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(holes[i]->getPosition(), at[i]) << i;
    }
    ASSERT_EQ(sewing->getFastenerHoles().size(), 2u);
    EXPECT_EQ(sewing->getFastenerHoles()[0]._firstHole, holes[0]);
    EXPECT_EQ(sewing->getFastenerHoles()[1]._firstHole, holes[2]);
    // A needle let go beside the hole goes home and the hole still waits.
    dragTo(find("Img_Needle_Neelde"), {50, 50});
    app().advance(0.3f);
    // Still the first pair: a miss must not use up a hole.
    EXPECT_EQ(sewing->getHolePairIndex(), 0);
    stitchButton();
    // Two pairs give two needle sounds, and the miss before them gives none.
    EXPECT_EQ(played(kNeedleInHoleSound), 2);
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
    // The tag follows the garment's button record, not the tool's number: tool 1 places button 4
    // here.
    EXPECT_EQ(sewing->getPlacedButtons().at(0)->getTag(), 4);
}

TEST_F(Fasteners, AZipperIsAttachedWhileTheFingerIsStillDownAndRecordedOnce) {
    reachFasteners(7);
    ASSERT_EQ(sewing->getMarkers().size(), 1u);
    Widget* marker = sewing->getMarkers().front();
    openFastenerPanel();
    // The final false keeps the finger down, so the checks that follow show that reaching the
    // marker is enough. The touch is ended by hand further on.
    trace({testsupport::HeadlessApp::worldCentre(find("Img_Tools_Zipper2")), at(marker)}, false);
    EXPECT_EQ(sewing->getStep(), Finished);
    EXPECT_EQ(zippers(), 1);
    EXPECT_EQ(played(kZipperAttachedSound), 1);
    app().touchEnded(at(marker));
    app().advance(0.3f);
    // It cannot be replaced.
    openFastenerPanel();
    dragOnto(find("Img_Tools_Zipper1"), marker);
    EXPECT_EQ(zippers(), 1);

    // Next leaves the screen, so the marker is read first.
    const engine::Vec2 markerAt = marker->getPosition();
    // The recorded text is the marker's stretched height cut to a whole number: a vertical scale
    // of 0.5 would give 128.
    const int length = static_cast<int>(256 * marker->getScaleY());
    pressNextTwice();
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]->_type, ITEM_DATA_ZIPPER);
    // Zipper ids count from zero while the tools count from one, so the second tool records 1.
    EXPECT_EQ(items()[0]->_itemID, 1);
    EXPECT_NEAR(items()[0]->_position.x, markerAt.x, 0.01f);
    EXPECT_NEAR(items()[0]->_position.y, markerAt.y, 0.01f);
    EXPECT_EQ(items()[0]->_text, std::to_string(length));
    expectIroning();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Garments and buttons of the test's own, on the pack's layouts.
class OddRecords : public Fasteners {
protected:
    // `edit` changes the rows of garment `clothID` and of fastener 1.
    void openWith(int clothID, const std::function<void(rapidjson::Value&, rapidjson::Value&,
                                                        rapidjson::Document::AllocatorType&)>& edit) {
        // The edits go to deep copies, so the shared configuration stays as it was for other
        // tests.
        const ConfigDataCenter* config = ConfigDataCenter::getInstance();
        cloth.CopyFrom(*config->cloth(), cloth.GetAllocator());
        fastener.CopyFrom(*config->fastener(), fastener.GetAllocator());
        // Rows are found by position, so garment 7 is row 6. The allocator handed over belongs to
        // the garment table; a string set with it lives as long as that table.
        edit(cloth[clothID - 1], fastener[0], cloth.GetAllocator());
        catalogue = std::make_unique<ClothClassList>(
            ClothClassList::Tables{.cloth = &cloth, .material = config->material(), .fastener = &fastener});
        order(clothID, 1);
        // The menu bar as the sewing window has it, with no ad panel over the tools.
        day->getNavForm()->showGameMenu();
        day->getNavForm()->hideAdPanel();
        // The form is created directly because it has to be given the edited catalogue. The calls
        // after it then bring it to the fasteners in the same order as for a normal garment.
        SewingForm* form = SewingForm::create(catalogue.get());
        day->addChild(form, GameScene::kStepZ);
        enter(form);
        chooseThread(0);
        threadNeedle();
        sewPath();
    }

    // The catalogue is given pointers to these two tables. Members are destroyed in reverse order,
    // so it goes before the tables do.
    rapidjson::Document cloth;
    rapidjson::Document fastener;
    std::unique_ptr<ClothClassList> catalogue;
};

TEST_F(OddRecords, AnyZipperStyleButZeroRecordsTheZipper) {
    openWith(7, [](rapidjson::Value& garment, rapidjson::Value&, auto&) { garment["ButtonStyle"] = 2; });
    ASSERT_EQ(sewing->getMarkers().size(), 1u);
    openFastenerPanel();
    dragOnto(find("Img_Tools_Zipper3"), sewing->getMarkers().front());
    pressNextTwice();
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]->_type, ITEM_DATA_ZIPPER);
    EXPECT_EQ(items()[0]->_itemID, 2);
}

TEST_F(OddRecords, AToolWithoutAButtonRecordPlacesNothing) {
    openWith(1, [](rapidjson::Value& garment, rapidjson::Value&, auto& allocator) {
        // The list fills the tools in order: tool 1 gets button 2 and tool 2 gets 77, which has no
        // fastener record. Tool 2 is still shown and touchable, and tool 3 has nothing to show.
        garment["ButtonIDs"].SetString("{2,77}", allocator);
    });
    EXPECT_TRUE(tool(2)->isVisible());
    EXPECT_TRUE(tool(2)->isTouchEnabled());
    EXPECT_FALSE(tool(3)->isVisible());
    ASSERT_EQ(sewing->getMarkers().size(), 4u);
    openFastenerPanel();
    dragOnto(tool(2), sewing->getMarkers()[1]);
    EXPECT_TRUE(sewing->getPlacedButtons().empty());
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
    openFastenerPanel();
    // The same marker now takes a button that has a record, which shows that the failed drop did
    // not occupy it.
    dragOnto(tool(1), sewing->getMarkers()[1]);
    EXPECT_EQ(sewing->getPlacedButtons().size(), 1u);
}

TEST_F(OddRecords, ANegativeHoleCountStitchesOnePairAndMissingMarkersAreLeftOut) {
    openWith(1, [](rapidjson::Value& garment, rapidjson::Value& button, auto&) {
        // A count of -1 is treated like two holes: two indicators and one pair.
        button["HoleCount"] = -1;
        garment["ButtonCount"] = 5;
    });
    // Img_Button5 is not in the layout.
    ASSERT_EQ(sewing->getMarkers().size(), 4u);
    // The fifth marker is reported once and skipped. Clearing the report lets the last check catch
    // only what stitching adds.
    EXPECT_EQ(problems.size(), 1u);
    problems.clear();
    openFastenerPanel();
    dragOnto(tool(1), sewing->getMarkers()[0]);
    EXPECT_EQ(sewing->getHoleIndicators().size(), 2u);
    ASSERT_EQ(sewing->getFastenerHoles().size(), 1u);
    stitchButton();
    EXPECT_EQ(sewing->getStep(), AttachFasteners);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(OddRecords, AGarmentWithoutMarkersIsReadyAtOnce) {
    // With nothing to attach, the step is finished as soon as the seam is sewn. Next is already
    // visible then and records no items.
    openWith(1, [](rapidjson::Value& garment, rapidjson::Value&, auto&) { garment["ButtonCount"] = 0; });
    EXPECT_EQ(sewing->getStep(), Finished);
    pressNextTwice();
    EXPECT_TRUE(items().empty());
}

} // namespace
